// Menus and menu items: activation on release inside, the press effect,
// cancelling, disabled items with their colour and face, disabled menus.
#include "engine/core/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// Opaque white leaves a multiplied tint unchanged, so the colour a face shows is exactly the
// colour its item passes on.
RefPtr<Node> face(Size size = {100, 100}) {
    return LayerColor::create({255, 255, 255, 255}, size);
}

// The two items are 100 x 100 and centred on their positions, so a covers x from 50 to 150 and b
// from 250 to 350. Tests pick their points from these ranges, including the gap between them.
class CoreMenu : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        menu = Menu::create();
        a = addItem({100, 100}, 1);
        b = addItem({300, 100}, 2);
        scene->addChild(menu);
    }
    // The callback logs the sender's tag, which is set only when the item is added to the menu.
    // That one number therefore tells which item was activated and that it was passed as the
    // sender.
    RefPtr<MenuItem> addItem(Vec2 at, int tag) {
        RefPtr<MenuItem> item =
            MenuItem::create(face(), [this](Node* sender) { activated.push_back(sender->tag()); });
        item->setPosition(at);
        menu->addChild(item, 0, tag);
        return item;
    }
    RefPtr<Menu> menu;
    RefPtr<MenuItem> a;
    RefPtr<MenuItem> b;
    std::vector<int> activated;
};

enum class Phase { Began, Moved, Ended, Cancelled };
// `at` has no effect for `Cancelled`, because `touchCancelled` takes only the touch id.
struct TouchEvent {
    Phase phase;
    Vec2 at;
};
struct PressCase {
    const char* name;
    std::vector<TouchEvent> events;
    std::vector<int> activated;
};

class MenuPress : public CoreMenu, public ::testing::WithParamInterface<PressCase> {};

// However the touch ends, no item may stay selected or enlarged, so both items are checked in
// every case and not just the pressed one.
TEST_P(MenuPress, ActivatesOnlyOnReleaseInsideThePressedItem) {
    for (const TouchEvent& e : GetParam().events) {
        switch (e.phase) {
            case Phase::Began:
                director().touchBegan(1, e.at);
                break;
            case Phase::Moved:
                director().touchMoved(1, e.at);
                break;
            case Phase::Ended:
                director().touchEnded(1, e.at);
                break;
            case Phase::Cancelled:
                director().touchCancelled(1);
                break;
        }
        // Frames run between the events so that the press effect really gets under way; without
        // them the final scale check could pass with nothing to undo.
        runFrames(2);
    }
    EXPECT_EQ(activated, GetParam().activated);
    for (const RefPtr<MenuItem>& item : {a, b}) {
        EXPECT_FALSE(item->isSelected());
        EXPECT_FLOAT_EQ(item->scaleX(), 1.f);
    }
}

constexpr Vec2 kOnA{100, 100};
constexpr Vec2 kOnB{300, 100};
constexpr Vec2 kNowhere{500, 500};

// A touch that began on an item may slide to another, and the item under the release is the one
// activated: a press on a released on b gives tag 2. A touch that began off the items is not
// claimed by the menu, so sliding onto one later does nothing.
INSTANTIATE_TEST_SUITE_P(
    Core, MenuPress,
    ::testing::Values(
        PressCase{"Tap", {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, {1}},
        PressCase{"ReleasedOutside", {{Phase::Began, kOnA}, {Phase::Ended, kNowhere}}, {}},
        PressCase{"LeavesAndComesBack",
                  {{Phase::Began, kOnA},
                   {Phase::Moved, kNowhere},
                   {Phase::Moved, {110, 110}},
                   {Phase::Ended, {110, 110}}},
                  {1}},
        PressCase{"SlidesToAnotherItem",
                  {{Phase::Began, kOnA}, {Phase::Moved, kOnB}, {Phase::Ended, kOnB}},
                  {2}},
        PressCase{"Cancelled", {{Phase::Began, kOnA}, {Phase::Cancelled, kOnA}}, {}},
        PressCase{"BeganOffTheItems",
                  {{Phase::Began, kNowhere}, {Phase::Moved, kOnA}, {Phase::Ended, kOnA}},
                  {}}),
    test_support::CaseName{});

// The growth takes six frames of a sixtieth of a second. From 0.95 it reaches 1.045 after three
// frames and 1.14 after six, then holds there for as long as the press lasts.
TEST_F(CoreMenu, PressedItemGrowsToSixFifthsOfItsOwnScaleInATenthAndSnapsBack) {
    a->setScale(0.95f);
    director().touchBegan(1, kOnA);
    EXPECT_TRUE(a->isSelected());
    runFrames(3);
    EXPECT_NEAR(a->scaleX(), 0.95f * 1.1f, 1e-4);
    runFrames(3);
    EXPECT_NEAR(a->scaleX(), 0.95f * 1.2f, 1e-4);
    runFrames(3);
    EXPECT_NEAR(a->scaleY(), 0.95f * 1.2f, 1e-4);
    director().touchMoved(1, kNowhere);  // leaving the item gives its scale back at once
    EXPECT_FLOAT_EQ(a->scaleX(), 0.95f);
    // Pressing again must grow from 0.95 and not from an enlarged value; if the base were taken
    // wrongly, the scale would climb past 1.14 with each return to the item.
    director().touchMoved(1, kOnA);
    runFrames(6);
    EXPECT_NEAR(a->scaleX(), 0.95f * 1.2f, 1e-4);
    director().touchEnded(1, kOnA);
    EXPECT_FLOAT_EQ(a->scaleX(), 0.95f);
    EXPECT_EQ(activated, (std::vector<int>{1}));
}

// Both axes are multiplied by the same 1.2: 3.5 becomes 4.2 and 0.7 becomes 0.84. The wide scale
// stretches the item to 175 on either side of x = 100, so 230 lies inside it and still short of b,
// which starts at 250.
TEST_F(CoreMenu, PressOnUnevenlyScaledItemKeepsItsProportions) {
    a->setScale(3.5f, 0.7f);               // a wide tap area
    director().touchBegan(1, {230, 100});  // inside only because of the x scale
    runFrames(6);
    EXPECT_NEAR(a->scaleX(), 4.2f, 1e-4);
    EXPECT_NEAR(a->scaleY(), 0.84f, 1e-4);
    director().touchEnded(1, {230, 100});
    EXPECT_EQ(activated, (std::vector<int>{1}));
}

TEST_F(CoreMenu, MenuSwallowsTouchesOnItsItemsOnly) {
    int below = 0;
    const RefPtr<TouchListener> l = TouchListener::create();
    // Declining keeps this listener to a pure counter of the touches that get past the menu.
    l->onTouchBegan = [&](const Touch&) {
        ++below;
        return false;
    };
    scene->addTouchListener(l);
    tap(kOnA);
    EXPECT_EQ(below, 0);
    tap(kNowhere);
    EXPECT_EQ(below, 1);
}

// The colour is set on the item but read from its face, so this also covers the way down from item
// to face. Enabling the item again has to bring back the first colour, so the disabled one must
// not overwrite it.
TEST_F(CoreMenu, DisabledItemTakesNoTouchAndShowsItsDisabledColour) {
    a->setColor({10, 20, 30});
    a->setDisabledColor({200, 200, 200});
    EXPECT_EQ(a->normalFace()->shownColor(), (Color3B{10, 20, 30}));
    a->setEnabled(false);
    EXPECT_EQ(a->shownColor(), (Color3B{200, 200, 200}));
    EXPECT_EQ(a->normalFace()->shownColor(), (Color3B{200, 200, 200}));
    tap(kOnA);
    EXPECT_TRUE(activated.empty());
    a->setEnabled(true);
    EXPECT_EQ(a->normalFace()->shownColor(), (Color3B{10, 20, 30}));
    tap(kOnA);
    EXPECT_EQ(activated, (std::vector<int>{1}));
}

// The disabled colour is optional; an item that was never given one looks the same in either
// state.
TEST_F(CoreMenu, ItemWithoutDisabledColourKeepsItsColourWhenDisabled) {
    a->setColor({10, 20, 30});
    a->setEnabled(false);
    EXPECT_EQ(a->shownColor(), (Color3B{10, 20, 30}));
}

// Exactly one of the three faces is visible at a time. The item has a null callback, so the
// release also goes through the activation path with nothing to call.
TEST_F(CoreMenu, FacesFollowPressAndDisabledStates) {
    const RefPtr<MenuItem> item = MenuItem::create(face(), face(), face(), nullptr);
    item->setPosition(500, 900);
    menu->addChild(item);
    // Reads the faces anew at each call, in the order normal, selected, disabled.
    auto shown = [&] {
        return std::vector<bool>{item->normalFace()->isVisible(), item->selectedFace()->isVisible(),
                                 item->disabledFace()->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    director().touchBegan(1, {500, 900});
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    director().touchEnded(1, {500, 900});
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

// Disabling a menu stops its touches but not its actions, so it can still slide off the screen:
// 0.3 seconds are 18 frames, after which it stands exactly at its target.
TEST_F(CoreMenu, DisabledMenuTakesNoTouchesButItsActionsRun) {
    menu->setEnabled(false);
    menu->runAction(MoveTo::create(0.3, {-640, 0}));
    director().touchBegan(1, kOnA);
    EXPECT_FALSE(a->isSelected());
    director().touchEnded(1, kOnA);
    runFrames(18);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(menu->position(), (Vec2{-640, 0}));
}

// The press is already held when the menu is disabled. The release must then activate nothing, yet
// the item still has to get its scale back.
TEST_F(CoreMenu, MenuDisabledDuringAPressDoesNotActivate) {
    director().touchBegan(1, kOnA);
    menu->setEnabled(false);
    director().touchEnded(1, kOnA);
    EXPECT_TRUE(activated.empty());
    EXPECT_FLOAT_EQ(a->scaleX(), 1.f);
}

// The container sits right under the second tap and has a callback, so only its empty size keeps
// it from being activated.
TEST_F(CoreMenu, HiddenAndEmptyItemsAreNeverHit) {
    a->setVisible(false);
    const RefPtr<MenuItem> container = MenuItem::create();
    container->setCallback([this](Node*) { activated.push_back(19); });
    menu->addChild(container, 0, 19);  // at (0, 0) with no size
    tap(kOnA);
    tap({0, 0});
    EXPECT_TRUE(activated.empty());
}

// The item's size follows its face both when the face is resized in place and when it is replaced.
// The single child at the end shows that the old face was removed and not merely covered.
TEST_F(CoreMenu, ItemSizeFollowsItsFace) {
    // `f` is a plain pointer that does not keep the face alive, so it is not used once
    // `setNormalFace` has replaced that face.
    Node* f = a->normalFace();
    EXPECT_EQ(a->contentSize(), (Size{100, 100}));
    f->setContentSize({300, 40});
    EXPECT_EQ(a->contentSize(), (Size{300, 40}));
    a->setNormalFace(face({20, 10}));
    EXPECT_EQ(a->contentSize(), (Size{20, 10}));
    EXPECT_EQ(a->normalFace()->position(), (Vec2{0, 0}));
    EXPECT_EQ(a->normalFace()->anchorPoint(), (Vec2{0, 0}));
    EXPECT_EQ(a->children().size(), 1u);
}

// The new item covers x from 70 to 170, so the tap at 110 lies in both. It has the same z as a but
// was added later, and so wins. At x = 60 only a is left to be found.
TEST_F(CoreMenu, TopmostItemWinsWhereItemsOverlap) {
    const RefPtr<MenuItem> over = addItem({120, 100}, 3);
    tap(kOnA + Vec2{10, 0});
    EXPECT_EQ(activated, (std::vector<int>{3}));
    EXPECT_EQ(menu->itemAt({60, 100}), a.get());
}

}  // namespace
}  // namespace engine::test
