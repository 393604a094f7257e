// A node may remove itself, its parent or all its siblings from inside any of
// its callbacks; nothing is freed until the callback returns, and everything
// removed is freed afterwards. Run under ASan, a freed node touched inside
// the callback shows as a use after free.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"

namespace engine::test {
namespace {

// Removes nodes from inside their own callbacks and checks when they are destroyed. A tracked node
// sets a caller's flag in its destructor, so the flag can still be read once the node is gone. The
// parameterized fixture builds a small tree, attaches one shared body to the chosen kind of
// callback, sets it off and runs frames; the body removes its target and goes on using the node.
// Two further tests replace the running scene and stop a running sequence from within a callback.
template <class Base>
class Tracked final : public Base {
  public:
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }
    void update(float) override {
        if (onUpdate) {
            // The body moves into a local before it runs, so the closure being executed is no
            // longer a member of the node it may remove.
            auto once = std::move(onUpdate);
            once();
        }
    }
    std::function<void()> onUpdate;

  private:
    bool& destroyed_;
};

enum class Kind { Action, ScheduleOnce, Update, MenuHandler, TouchBegan, TouchEnded, Key };
enum class Target { Self, Parent, AllSiblings };

// These names are joined with those of the targets to label the tests. The return after the switch
// covers a value outside the enumerators.
const char* nameOf(Kind k) {
    switch (k) {
        case Kind::Action:
            return "Action";
        case Kind::ScheduleOnce:
            return "ScheduleOnce";
        case Kind::Update:
            return "Update";
        case Kind::MenuHandler:
            return "MenuHandler";
        case Kind::TouchBegan:
            return "TouchBegan";
        case Kind::TouchEnded:
            return "TouchEnded";
        case Kind::Key:
            return "Key";
    }
    return "";
}

const char* nameOf(Target t) {
    switch (t) {
        case Target::Self:
            return "Self";
        case Target::Parent:
            return "Parent";
        case Target::AllSiblings:
            return "AllSiblings";
    }
    return "";
}

class RemovalInCallback : public EngineTest,
                          public ::testing::WithParamInterface<std::tuple<Kind, Target>> {
  protected:
    // scene -> group -> holder (+ a sibling); only the tree owns them.
    void build(Kind kind) {
        // The menu handler is tested with the item inside a real Menu; the other kinds need just a
        // plain parent. The explicit conversion gives both branches of the conditional the same
        // type.
        RefPtr<Node> group =
            kind == Kind::MenuHandler ? RefPtr<Node>(Menu::create()) : Node::create();
        // Raw pointers are kept on purpose: a RefPtr in the fixture would keep the nodes alive and
        // the destruction flags would stay false.
        groupPtr = group.get();
        RefPtr<Tracked<MenuItem>> holder = make<Tracked<MenuItem>>(holderDestroyed);
        holder->setNormalFace(Node::create());
        // The face gives the item a size, and the item stands at the point that trigger() taps.
        holder->normalFace()->setContentSize({100, 100});
        holder->setPosition(100, 100);
        holderPtr = holder.get();
        group->addChild(holder);
        group->addChild(make<Tracked<Node>>(siblingDestroyed));
        scene->addChild(group);
    }

    void removeTarget(Target target) {
        switch (target) {
            case Target::Self:
                holderPtr->removeFromParent();
                break;
            case Target::Parent:
                holderPtr->parent()->removeFromParent();
                break;
            case Target::AllSiblings:
                holderPtr->parent()->removeAllChildren();
                break;
        }
    }

    // The body every callback runs: remove, then keep using the node.
    void callbackBody(Target target) {
        ++calls;
        removeTarget(target);
        // Copied now, because the flag itself is expected to be true by the time the test looks at
        // it.
        freedDuringCallback = holderDestroyed;
        // These writes touch the node's memory after the removal, which is what exposes a node
        // freed too early.
        holderPtr->setPosition(1, 1);
        holderPtr->setOpacity(3);
        // Self and AllSiblings detach the holder from the group. Parent detaches the group from
        // the scene instead, so the holder keeps its parent.
        EXPECT_EQ(holderPtr->parent() == nullptr, target != Target::Parent);
        if (target == Target::Parent) {
            EXPECT_FALSE(siblingDestroyed);  // the removed parent still holds it
            EXPECT_EQ(holderPtr->parent()->children().size(), 2u);
        }
    }

    void attach(Kind kind, Target target) {
        auto body = [this, target] { callbackBody(target); };
        switch (kind) {
            case Kind::Action:
                // The delay of 0.05 s puts the body in a later frame, well within the ten frames
                // that trigger() runs.
                holderPtr->runAction(Sequence::create(
                    {DelayTime::create(0.05), CallFunc::create([body](Node*) { body(); })}));
                break;
            case Kind::ScheduleOnce:
                holderPtr->scheduleOnce(body, 0.05);
                break;
            case Kind::Update:
                // The cast holds because build() creates the holder as a Tracked<MenuItem>.
                static_cast<Tracked<MenuItem>*>(holderPtr)->onUpdate = body;
                holderPtr->scheduleUpdate();
                break;
            case Kind::MenuHandler:
                holderPtr->setCallback([body](Node*) { body(); });
                break;
            case Kind::TouchBegan:
            case Kind::TouchEnded: {
                const RefPtr<TouchListener> l = TouchListener::create();
                // The touch is accepted for both kinds, so that a TouchEnded case has a touch
                // whose end it can receive.
                l->onTouchBegan = [kind, body](const Touch&) {
                    if (kind == Kind::TouchBegan) {
                        body();
                    }
                    return true;
                };
                l->onTouchEnded = [kind, body](const Touch&) {
                    if (kind == Kind::TouchEnded) {
                        body();
                    }
                };
                holderPtr->addTouchListener(l);
                break;
            }
            case Kind::Key: {
                const RefPtr<KeyListener> l = KeyListener::create();
                l->onKeyReleased = [body](int) { body(); };
                holderPtr->addKeyListener(l);
                break;
            }
        }
    }

    // Action, ScheduleOnce and Update need no input: their body runs from the frames at the end,
    // and the tap has no handler of theirs to call. The frames also give the engine time to let go
    // of what was removed.
    void trigger(Kind kind) {
        if (kind == Kind::Key) {
            director().keyReleased(kKeyBack);
        } else {
            tap({100, 100});
        }
        runFrames(10);
    }

    Node* groupPtr = nullptr;
    MenuItem* holderPtr = nullptr;
    bool holderDestroyed = false;
    bool siblingDestroyed = false;
    bool freedDuringCallback = false;
    int calls = 0;
};

TEST_P(RemovalInCallback, NodeOutlivesTheCallbackAndIsFreedAfterIt) {
    const auto [kind, target] = GetParam();
    build(kind);
    attach(kind, target);
    trigger(kind);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(freedDuringCallback);
    EXPECT_TRUE(holderDestroyed);
    // The sibling goes with the parent or with all the children, and stays when the holder alone
    // is removed.
    EXPECT_EQ(siblingDestroyed, target != Target::Self);
    // The group is looked at for Self alone; after a Parent removal it is gone and groupPtr
    // dangles.
    if (target == Target::Self) {
        EXPECT_TRUE(groupPtr->children().size() == 1);
    }
}

// Seven kinds times three targets give 21 tests, with names such as "ActionSelf".
INSTANTIATE_TEST_SUITE_P(
    Core, RemovalInCallback,
    ::testing::Combine(::testing::Values(Kind::Action, Kind::ScheduleOnce, Kind::Update,
                                         Kind::MenuHandler, Kind::TouchBegan, Kind::TouchEnded,
                                         Kind::Key),
                       ::testing::Values(Target::Self, Target::Parent, Target::AllSiblings)),
    [](const ::testing::TestParamInfo<std::tuple<Kind, Target>>& param) {
        return std::string(nameOf(std::get<0>(param.param))) + nameOf(std::get<1>(param.param));
    });

class CoreCallbacks : public EngineTest {};

TEST_F(CoreCallbacks, ReplacingTheSceneFromACallbackKeepsTheOldSceneUntilTheNextFrame) {
    bool destroyed = false;
    RefPtr<Tracked<Node>> node = make<Tracked<Node>>(destroyed);
    // Taken before the move below, which leaves the RefPtr empty and the tree as the owner.
    Node* raw = node.get();
    scene->addChild(std::move(node));
    raw->scheduleOnce(
        [&] {
            director().replaceScene(Scene::create());
            scene = nullptr;  // the director still runs it
            raw->setPosition(2, 2);
        },
        0.0);
    // The first frame runs the callback, and the old scene must still be running at its end. The
    // switch belongs to the second frame.
    runFrames(1);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(raw->isRunning());
    runFrames(1);  // the new scene takes over; the old one goes
    EXPECT_TRUE(destroyed);
}

TEST_F(CoreCallbacks, ActionCallbackThatStopsItsOwnSequenceEndsIt) {
    const RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int after = 0;
    // The first call stops the sequence it is part of, so the second must not run, even with
    // frames to spare.
    node->runAction(Sequence::create({CallFunc::create([](Node* n) { n->stopAllActions(); }),
                                      CallFunc::create([&](Node*) { ++after; })}));
    runFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
}  // namespace engine::test
