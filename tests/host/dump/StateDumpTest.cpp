#include "host/desktop/dump/StateDump.h"

#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NinePatch.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "host/desktop/activity/DesktopActivity.h"

namespace desktop {
namespace {

class FixtureLayer final : public engine::Layer {
  public:
    const char* className() const override { return "FixtureLayer"; }
};

std::shared_ptr<engine::Picture> blankPicture(int w, int h) {
    return engine::Picture::fromSurface(
        engine::SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One of each node kind with every field away from its default, a host that
// took a few calls (one of them twice in a row), and two settings.
class StateDumpTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        engine::RenderResources::resetInstance();
        engine::Director::instance().setDesignSize({640.f, 1136.f});

        auto scene = engine::Scene::create();
        auto layer = engine::make<FixtureLayer>();
        layer->setUserValue(7);
        layer->setOpacity(128);
        scene->addChild(layer, 0, 5);

        auto shade = engine::LayerColor::create({10, 20, 30, 200}, {100.f, 50.f});
        shade->setPosition(20.f, 40.f);
        layer->addChild(shade, -1, 1);

        auto sprite = engine::make<engine::Sprite>(
            engine::SpriteFrame{blankPicture(64, 32), {0, 0, 40, 30}}, "cel_21.png");
        sprite->setPosition(320.f, 568.f);
        sprite->setRotation(-90.f);
        sprite->setScale(0.5f, 2.f);
        sprite->setColor({255, 128, 0});
        layer->addChild(sprite, 3, 2);

        auto box = engine::make<engine::NinePatch>(
            engine::SpriteFrame{blankPicture(30, 30), {0, 0, 30, 30}}, "box.png");
        box->setPreferredSize({200.f, 90.f});
        box->setAnchorPoint({0.f, 1.f});
        box->setVisible(false);
        layer->addChild(box, 1, 3);

        auto label = engine::Label::create("Level 1", PEXIRO_TEST_FONT, 40.f);
        label->setPosition(100.f, 1000.f);
        layer->addChild(label, 2, 4);

        auto menu = engine::Menu::create();
        menu->setEnabled(false);
        auto item = engine::MenuItem::create(
            engine::LayerColor::create({0, 0, 0, 255}, {80.f, 60.f}), [](engine::Node*) {});
        item->setPosition(500.f, 100.f);
        item->setDisabledColor({100, 100, 100});
        item->setEnabled(false);
        menu->addChild(item, 0, 17);
        layer->addChild(menu, 4, 6);

        engine::Director::instance().runWithScene(scene);

        call("onAdmobVisibled", "(Z)V", {true});
        call("onAdmobVisibled", "(Z)V", {true});
        call("onReportAchievement", "(ILjava/lang/String;I)V",
             {std::int32_t{50}, std::string("achievement-stage-1"), std::int32_t{1}});
        call("onCallOpenUrl", "(Ljava/lang/String;)V", {std::string("https://example.org/a\"b")});
    }

    void TearDown() override {
        engine::Director::resetInstance();
        engine::RenderResources::resetInstance();
    }

    void call(const char* name, const char* signature, std::vector<bridge::HostArg> args) {
        const auto method =
            host_.findStaticMethod(pexiro::settings::kHostClassPath, name, signature);
        ASSERT_TRUE(method) << name;
        host_.callStaticVoidMethod(*method, args);
    }

    DesktopActivity host_{[] {
        DesktopActivityOptions options;
        options.urlLog = nullptr;
        return options;
    }()};
    std::map<std::string, std::int64_t> settings_{{"rate_time", 1700000000}, {"sound", -1}};
};

TEST_F(StateDumpTest, KnownSceneGivesTheExpectedJson) {
    StateSnapshot state;
    state.window = engine::Director::instance().designSize();
    state.time = 1700000012.25;
    state.frame = 735;
    state.scene = engine::Director::instance().runningScene();
    state.host = &host_;
    state.settings = &settings_;
    const std::string expected = readFile(PEXIRO_TEST_FIXTURES "/small_scene.json");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(stateDumpJson(state), expected);
}

TEST_F(StateDumpTest, NoSceneAndNoHostStillGiveTheOtherFields) {
    StateSnapshot state;
    state.window = {640.f, 1386.6666f};
    const std::string json = stateDumpJson(state);
    EXPECT_NE(json.find("\"scene\": null"), std::string::npos) << json;
    EXPECT_EQ(json.find("\"host\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"settings\": {}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"height\": 1386.6666"), std::string::npos) << json;
    EXPECT_EQ(json.back(), '\n');
}

}  // namespace
}  // namespace desktop
