// Touch and key dispatch: draw order, swallowing, who receives nothing,
// listeners that see touches before their descendants, clipping, keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/InputDispatcher.h"
#include "engine/core/Layer.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// Listeners append to one shared `log`, and the tests compare the whole of it, so a wrong order, a
// missing event and an unwanted extra one all fail the same check.
class CoreInput : public EngineTest {
  protected:
    // A window-sized node whose listener logs its events under `name`.
    RefPtr<TouchListener> listen(Node& node, const std::string& name, bool claims = true,
                                 bool swallows = false) {
        // The listener is returned so that a test can swap a callback, change a flag or remove it
        // after it has been attached.
        const RefPtr<TouchListener> l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // The return value is the claim: a listener that returns false gets no moved or ended
        // event for that touch. `name` and `claims` are captured by value because the callback
        // runs long after this call has returned.
        l->onTouchBegan = [this, name, claims](const Touch&) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        node.addTouchListener(l);
        return l;
    }
    // Each child covers the whole window, so which node gets a touch depends on order, visibility
    // and listeners rather than on where the point lies.
    RefPtr<Node> child(Node& parent, int z) {
        const RefPtr<Node> n = Node::create();
        n->setContentSize({640, 1136});
        parent.addChild(n, z);
        return n;
    }
    std::vector<std::string> log;
};

// Touch order is the exact reverse of draw order. The tree draws scene, d (z -1, beneath its
// parent), a, c, b, so the touch visits b, c, a, d, scene. Note that c comes before b's lower
// sibling a, since a child with z 0 is drawn over its parent.
TEST_F(CoreInput, TouchesGoTopmostFirstInDrawOrder) {
    const RefPtr<Node> a = child(*scene, 0);
    const RefPtr<Node> b = child(*scene, 1);
    const RefPtr<Node> c = child(*a, 0);
    const RefPtr<Node> d = child(*a, -1);
    listen(*scene, "scene");
    listen(*a, "a");
    listen(*b, "b");
    listen(*c, "c");
    listen(*d, "d");
    // Every listener here claims without swallowing, which is what lets one touch travel through
    // the whole tree and show the full order.
    director().touchBegan(1, {5, 5});
    EXPECT_EQ(
        log, (std::vector<std::string>{"b began", "c began", "a began", "d began", "scene began"}));
}

// `topClaims` is what the top listener returns from began, and `topSwallows` is its swallow flag.
// The bottom listener always claims and never swallows, so the rows differ in the top one alone.
struct SwallowCase {
    const char* name;
    bool topClaims;
    bool topSwallows;
    std::vector<std::string> expected;
};

// `CoreInput` is already a gtest fixture, so the parameter comes in through `WithParamInterface`;
// `TestWithParam` would bring in a second `testing::Test` base.
class Swallowing : public CoreInput, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, ClaimedSwallowedTouchStopsAtTheTop) {
    const RefPtr<Node> bottom = child(*scene, 0);
    const RefPtr<Node> top = child(*scene, 1);
    listen(*bottom, "bottom");
    listen(*top, "top", GetParam().topClaims, GetParam().topSwallows);
    director().touchBegan(1, {5, 5});
    director().touchMoved(1, {6, 6});
    director().touchEnded(1, {6, 6});
    EXPECT_EQ(log, GetParam().expected);
}

// Swallowing counts only together with a claim. In the last row the top listener has the flag set
// but declines, so the bottom one gets the whole touch while the top one sees nothing after its
// began.
INSTANTIATE_TEST_SUITE_P(
    Core, Swallowing,
    ::testing::Values(
        SwallowCase{"ClaimsAndSwallows", true, true, {"top began", "top moved", "top ended"}},
        SwallowCase{"ClaimsWithoutSwallowing",
                    true,
                    false,
                    {"top began", "bottom began", "top moved", "bottom moved", "top ended",
                     "bottom ended"}},
        SwallowCase{"DeclinesSoSwallowingDoesNotMatter",
                    false,
                    true,
                    {"top began", "bottom began", "bottom moved", "bottom ended"}}),
    test_support::CaseName{});

// `make` is a plain function pointer, so the lambdas in the table cannot capture; whatever they
// change has to arrive through the three arguments.
struct DeafCase {
    const char* name;
    void (*make)(Node& listening, Node& parent, Scene& scene);
};

class NothingReceived : public CoreInput, public ::testing::WithParamInterface<DeafCase> {};

// One counter covers both key callbacks, so a single zero at the end rules out presses and
// releases alike.
TEST_P(NothingReceived, ListenerOfHiddenPausedOrDetachedNodeGetsNoTouchOrKey) {
    const RefPtr<Node> parent = child(*scene, 0);
    const RefPtr<Node> node = child(*parent, 0);
    listen(*node, "node");
    int keys = 0;
    const RefPtr<KeyListener> keyListener = KeyListener::create();
    keyListener->onKeyReleased = [&](int) { ++keys; };
    // Returns true whenever it runs, so a false result from `keyPressed` below also shows that
    // this listener was not asked.
    keyListener->onKeyPressed = [&](int) { return ++keys > 0; };
    node->addKeyListener(keyListener);
    // The state changes only after both listeners are attached, so the dispatcher has to respect
    // the node's state at the time of the event and not just at registration.
    GetParam().make(*node, *parent, *scene);
    tap({5, 5});
    director().keyReleased(kKeyBack);
    EXPECT_FALSE(director().keyPressed(kKeyActivate));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(keys, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Core, NothingReceived,
    ::testing::Values(
        DeafCase{"Hidden", [](Node& n, Node&, Scene&) { n.setVisible(false); }},
        DeafCase{"HiddenAncestor", [](Node&, Node& p, Scene&) { p.setVisible(false); }},
        DeafCase{"Paused", [](Node& n, Node&, Scene&) { n.pause(); }},
        DeafCase{"OutOfTheScene", [](Node&, Node& p, Scene&) { p.removeFromParent(false); }},
        DeafCase{"InAnotherScene",
                 [](Node&, Node& p, Scene& s) {
                     // The counted pointer holds the node across its removal from the first scene
                     // and is what gets passed to the second one.
                     const RefPtr<Node> keep(&p);
                     s.removeChild(&p, false);
                     Scene::create()->addChild(keep);
                 }}),
    test_support::CaseName{});

// Hiding the node ends its hold on the touch with exactly one cancelled event. The move and the
// end that follow are not delivered, so a listener can rely on cancelled being the last thing it
// hears of that touch.
TEST_F(CoreInput, HolderThatBecomesHiddenGetsTheTouchCancelled) {
    const RefPtr<Node> node = child(*scene, 0);
    listen(*node, "node");
    director().touchBegan(1, {5, 5});
    node->setVisible(false);
    director().touchMoved(1, {6, 6});
    director().touchEnded(1, {6, 6});
    EXPECT_EQ(log, (std::vector<std::string>{"node began", "node cancelled"}));
}

// Copies are stored because each event is checked after the dispatch is over. At the end event the
// touch reports (4, 4) as its location, (2, 2) from the move before it and (1, 1) from the start.
TEST_F(CoreInput, TouchCarriesStartAndPreviousLocations) {
    std::vector<Touch> seen;
    const RefPtr<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    l->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    l->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
    scene->addTouchListener(l);
    director().touchBegan(3, {1, 1});
    director().touchMoved(3, {2, 2});
    director().touchEnded(3, {4, 4});
    // An assertion rather than an expectation, since the lines below index into the vector and
    // must not run if an event is missing.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].id, 3);
    EXPECT_EQ(seen[2].location, (Vec2{4, 4}));
    EXPECT_EQ(seen[2].previousLocation, (Vec2{2, 2}));
    EXPECT_EQ(seen[2].startLocation, (Vec2{1, 1}));
}

// Finger 1 at x = 5 is claimed and swallowed by the top listener, so the bottom one never sees it.
// Finger 2 at x = 500 is declined there and falls through. They are lifted in the opposite order,
// and each end still goes to the listener that holds that finger.
TEST_F(CoreInput, FingersAreTrackedSeparately) {
    const RefPtr<Node> bottom = child(*scene, 0);
    const RefPtr<Node> top = child(*scene, 1);
    const RefPtr<TouchListener> l = listen(*top, "top", true, true);
    // Replaces the callback that `listen` installed, so the claim now depends on the position. The
    // log entry is written before the decision, which is why "top began" appears twice.
    l->onTouchBegan = [this](const Touch& t) {
        log.push_back("top began");
        return t.location.x < 100.f;  // only the left part of the window
    };
    listen(*bottom, "bottom");
    director().touchBegan(1, {5, 5});
    director().touchBegan(2, {500, 5});
    director().touchEnded(2, {500, 5});
    director().touchEnded(1, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top began", "bottom began",
                                             "bottom ended", "top ended"}));
}

// The list hears the touch before the button, although the button is drawn over it. Its swallowing
// keeps the touch from `below` but not from its own descendant.
TEST_F(CoreInput, PrecedingListenerSeesTouchFirstSwallowsOnlyOutsideItsSubtreeAndTakesOver) {
    const RefPtr<Node> below = child(*scene, 0);
    const RefPtr<Node> list = child(*scene, 1);
    const RefPtr<Node> button = child(*list, 0);
    listen(*below, "below");
    listen(*button, "button", true, false);
    const RefPtr<TouchListener> watcher = listen(*list, "list", true, true);
    watcher->setPrecedesDescendants(true);
    // On the first move the list is called first and takes the touch over, so the button gets
    // cancelled instead of a move. The second move calls `takeOverTouch` again for a touch the
    // list already holds, and no second cancel follows.
    watcher->onTouchMoved = [&](const Touch& t) {
        log.push_back("list moved");
        director().input().takeOverTouch(t.id, *watcher);
    };
    director().touchBegan(1, {5, 5});
    director().touchMoved(1, {50, 5});
    director().touchMoved(1, {60, 5});
    director().touchEnded(1, {60, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"list began", "button began", "list moved",
                                             "button cancelled", "list moved", "list ended"}));
}

// Both taps lie within the inner node's own 640 x 1136 box. Only (50, 50) is also within the 100 x
// 100 clip, so (300, 300) leaves no trace in the log.
TEST_F(CoreInput, ClippingNodeKeepsTouchesOutsideItsBoxFromItsDescendants) {
    const RefPtr<Node> clip = Node::create();
    clip->setContentSize({100, 100});
    clip->setClipsToBounds(true);
    scene->addChild(clip);
    const RefPtr<Node> inner = child(*clip, 0);  // window-sized, sticks out of the clip
    listen(*inner, "inner");
    tap({50, 50});
    tap({300, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"inner began", "inner ended"}));
}

// The local pointer keeps the listener alive after the removal, so its cleared link to the node
// can still be read.
TEST_F(CoreInput, ListenerRemovedFromItsNodeStopsReceiving) {
    const RefPtr<Node> node = child(*scene, 0);
    const RefPtr<TouchListener> l = listen(*node, "node");
    node->removeTouchListener(l.get());
    EXPECT_EQ(l->node(), nullptr);
    tap({5, 5});
    EXPECT_TRUE(log.empty());
}

// A listener belongs to one node at a time: adding it to the second takes it off the first. The
// first node stays visible, so a registration left behind there would show up in the log when the
// window is tapped.
TEST_F(CoreInput, ListenerAddedToAnotherNodeMovesThere) {
    const RefPtr<Node> first = child(*scene, 0);
    const RefPtr<Node> second = child(*scene, 1);
    const RefPtr<TouchListener> l = listen(*first, "moved");
    second->addTouchListener(l);
    EXPECT_TRUE(first->touchListeners().empty());
    EXPECT_EQ(l->node(), second.get());
    second->setVisible(false);
    tap({5, 5});
    EXPECT_TRUE(log.empty());  // it went with its listener to the hidden node
}

// ---- keys ----------------------------------------------------------------------

class KeyLayer final : public Layer {
  public:
    // The layer keeps a reference to the caller's vector, not a copy, so that vector has to
    // outlive every key the layer may still receive.
    explicit KeyLayer(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void onKeyReleased(int code) override { log_.push_back(name_ + " " + std::to_string(code)); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Unlike a press, a release is not used up: upper and lower both log it, topmost first. `deaf` has
// the highest z but never enables its keyboard, which shows that a layer hears no keys by default.
// Switching upper off between the two keys leaves only lower for the second.
TEST_F(CoreInput, KeysReachEveryEnabledLayerTopmostFirst) {
    const RefPtr<KeyLayer> lower = make<KeyLayer>(log, "lower");
    const RefPtr<KeyLayer> upper = make<KeyLayer>(log, "upper");
    const RefPtr<KeyLayer> deaf = make<KeyLayer>(log, "deaf");
    scene->addChild(lower, 0);
    scene->addChild(upper, 1);
    scene->addChild(deaf, 2);
    lower->setKeyboardEnabled(true);
    upper->setKeyboardEnabled(true);
    director().keyReleased(kKeyBack);
    upper->setKeyboardEnabled(false);
    director().keyReleased(9);
    EXPECT_EQ(log, (std::vector<std::string>{"upper 6", "lower 6", "lower 9"}));
}

// A pressed key goes down from the top until a listener uses it.
TEST_F(CoreInput, PressedKeyStopsAtTheTopmostListenerThatUsesIt) {
    // This lambda hides the fixture's `listen` within the test and attaches a key listener instead
    // of a touch listener.
    const auto listen = [&](int z, const std::string& name, int uses) {
        const RefPtr<Node> node = child(*scene, z);
        const RefPtr<KeyListener> listener = KeyListener::create();
        listener->onKeyPressed = [this, name, uses](int keyCode) {
            log.push_back(name + " " + std::to_string(keyCode));
            return keyCode == uses;
        };
        node->addKeyListener(listener);
    };
    listen(0, "lower", kKeyUp);
    listen(1, "upper", kKeyActivate);
    // The upper listener uses this key, so the lower one is not asked. The next key is declined
    // above and used below. The last is declined by both, so `keyPressed` reports false after each
    // has logged it.
    EXPECT_TRUE(director().keyPressed(kKeyActivate));
    EXPECT_TRUE(director().keyPressed(kKeyUp));
    EXPECT_FALSE(director().keyPressed(kKeyDown));
    EXPECT_EQ(log, (std::vector<std::string>{"upper 106", "upper 100", "lower 100", "upper 101",
                                             "lower 101"}));
}

}  // namespace
}  // namespace engine::test
