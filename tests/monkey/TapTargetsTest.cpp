// The monkey's view of what a tap reaches must agree with the engine's touch
// dispatch: every target it offers is pressed by a real touch there, and
// what it leaves out (covered, disabled, hidden, clipped) a touch cannot
// press.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/Scene.h"
#include "tests/monkey/TapTargets.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

class TapTargetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director().setClock(std::make_unique<engine::VirtualClock>(0));
        scene_ = engine::Scene::create();

        RefPtr<engine::Menu> under = addMenu(0);
        addItem(*under, "under the blocker", {300.f, 100.f}, {100.f, 100.f});
        // Claims every touch it is offered, as an alert does: nothing drawn
        // beneath it can be pressed.
        RefPtr<engine::Layer> blocker = engine::Layer::create();
        RefPtr<engine::TouchListener> swallow = engine::TouchListener::create();
        swallow->setSwallowTouches(true);
        swallow->onTouchBegan = [](const engine::Touch&) { return true; };
        blocker->addTouchListener(swallow);
        scene_->addChild(blocker, 1);

        RefPtr<engine::Menu> low = addMenu(2);
        addItem(*low, "low left", {100.f, 100.f}, {100.f, 100.f});
        RefPtr<engine::Menu> high = addMenu(2);
        addItem(*high, "high", {100.f, 100.f}, {40.f, 40.f});

        RefPtr<engine::Menu> disabled = addMenu(3);
        addItem(*disabled, "in a disabled menu", {500.f, 500.f}, {80.f, 80.f});
        disabled->setEnabled(false);
        RefPtr<engine::Menu> hidden = addMenu(3);
        addItem(*hidden, "in a hidden menu", {500.f, 700.f}, {80.f, 80.f});
        hidden->setVisible(false);
        RefPtr<engine::Menu> lowered = addMenu(4);
        addItem(*lowered, "disabled item", {100.f, 900.f}, {80.f, 80.f})->setEnabled(false);

        // Only the left half of this item lies inside the clipping box.
        RefPtr<engine::Node> clip = engine::Node::create();
        clip->setContentSize({200.f, 100.f});
        clip->setPosition(0.f, 700.f);
        clip->setClipsToBounds(true);
        scene_->addChild(clip, 5);
        RefPtr<engine::Menu> clipped = engine::Menu::create();
        clipped->setPosition(0.f, -700.f);
        clip->addChild(clipped);
        addItem(*clipped, "half clipped", {200.f, 750.f}, {100.f, 100.f});

        director().runWithScene(scene_);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    static engine::Director& director() { return engine::Director::instance(); }

    RefPtr<engine::Menu> addMenu(int z) {
        RefPtr<engine::Menu> menu = engine::Menu::create();
        scene_->addChild(menu, z);
        return menu;
    }
    engine::MenuItem* addItem(engine::Menu& menu, std::string name, Vec2 at, engine::Size size) {
        RefPtr<engine::Node> face = engine::Node::create();
        face->setContentSize(size);
        RefPtr<engine::MenuItem> item = engine::MenuItem::create(
            face, [this, name](engine::Node*) { activated_.push_back(name); });
        item->setPosition(at);
        menu.addChild(item);
        names_.emplace(item.get(), std::move(name));
        return item.get();
    }
    std::string nameOf(const engine::MenuItem* item) const {
        return item == nullptr ? "" : names_.at(item);
    }
    // What a real touch at `at` activates ("" for nothing).
    std::string tapActivates(Vec2 at) {
        activated_.clear();
        director().touchBegan(0, at);
        director().touchEnded(0, at);
        EXPECT_LE(activated_.size(), 1u);
        return activated_.empty() ? "" : activated_.front();
    }

    RefPtr<engine::Scene> scene_;
    std::map<const engine::MenuItem*, std::string> names_;
    std::vector<std::string> activated_;
};

TEST_F(TapTargetsTest, OffersTheReachableItemsFromTheTopAndTheDispatchAgrees) {
    const std::vector<monkey::TapTarget> targets = monkey::findTapTargets(*scene_, {640.f, 1136.f});
    std::vector<std::string> offered;
    for (const monkey::TapTarget& target : targets) {
        offered.push_back(nameOf(target.item));
        EXPECT_EQ(tapActivates(target.point), nameOf(target.item));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"half clipped", "high", "low left"}));
}

TEST_F(TapTargetsTest, PressedItemMatchesTheDispatchAtEachPoint) {
    struct Case {
        Vec2 at;
        const char* pressed;
    };
    const Case cases[] = {
        {{100.f, 100.f}, "high"},
        {{140.f, 140.f}, "low left"},
        {{300.f, 100.f}, ""},
        {{500.f, 500.f}, ""},
        {{500.f, 700.f}, ""},
        {{100.f, 900.f}, ""},
        {{170.f, 750.f}, "half clipped"},
        {{230.f, 750.f}, ""},
        {{600.f, 1000.f}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        EXPECT_EQ(nameOf(monkey::itemPressedAt(*scene_, c.at)), c.pressed);
        EXPECT_EQ(tapActivates(c.at), c.pressed);
    }
}

}  // namespace
