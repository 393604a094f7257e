// Tree operations: draw order by z then insertion, finding and removing
// children, enter/exit, and ownership by the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// Builds small trees through Node's public calls and checks what follows from each change: the
// order of children, the parent links, who keeps a node alive, and when it enters, exits or loses
// its actions. tagsOf turns a child list into tags, so a whole order can be compared with one
// vector. The tests on order and ownership need no engine. Those on enter, exit and actions use
// the EngineTest fixture, because these things depend on a running scene, which a node joins when
// it is added under `scene`.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const RefPtr<Node>& child : parent.children()) {
        tags.push_back(child->tag());
    }
    return tags;
}

struct OrderCase {
    const char* name;
    std::vector<std::pair<int, int>> added;  // (tag, z) in insertion order
    std::vector<int> expected;               // tags in draw order
};

class DrawOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DrawOrder, ChildrenSortByZThenInsertion) {
    const RefPtr<Node> parent = Node::create();
    for (const auto& [tag, z] : GetParam().added) {
        // The pair holds (tag, z) but addChild takes z before tag, so the two swap places here.
        parent->addChild(Node::create(), z, tag);
    }
    EXPECT_EQ(tagsOf(*parent), GetParam().expected);
}

// Tags are numbered in insertion order, so ties show up as rising tags. In TiesAmongMixed, z -1
// holds tags 2 and 4, z 0 holds 5, and z 1 holds 1 and 3, which gives 2, 4, 5, 1, 3.
INSTANTIATE_TEST_SUITE_P(
    Core, DrawOrder,
    ::testing::Values(
        OrderCase{"SameZKeepsInsertion", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        OrderCase{"HigherZLater", {{1, 5}, {2, 0}, {3, -1}}, {3, 2, 1}},
        OrderCase{"TiesAmongMixed", {{1, 1}, {2, -1}, {3, 1}, {4, -1}, {5, 0}}, {2, 4, 5, 1, 3}},
        OrderCase{"NegativeAndLarge", {{1, 10000}, {2, -10000}, {3, 0}}, {2, 3, 1}}),
    test_support::CaseName{});

TEST(CoreNodeTree, ChangingZMovesAfterSiblingsOfEqualZ) {
    const RefPtr<Node> parent = Node::create();
    for (int tag = 1; tag <= 3; ++tag) {
        parent->addChild(Node::create(), 0, tag);
    }
    // The z is 0 already, yet setting it still counts as a fresh insertion: 1, 2, 3 becomes 2, 3,
    // 1.
    parent->childByTag(1)->setZOrder(0);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1}));
    parent->childByTag(3)->setZOrder(-1);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 2, 1}));
}

TEST(CoreNodeTree, ChildByTagFindsFirstInDrawOrder) {
    const RefPtr<Node> parent = Node::create();
    const RefPtr<Node> later = Node::create();
    const RefPtr<Node> earlier = Node::create();
    // Added first but with the higher z, so a lookup by insertion order would return this node
    // instead of `earlier`.
    parent->addChild(later, 1, 7);
    parent->addChild(earlier, 0, 7);
    EXPECT_EQ(parent->childByTag(7), earlier.get());
    EXPECT_EQ(parent->childByTag(8), nullptr);
}

TEST(CoreNodeTree, AddChildRefusesNullSelfAncestorAndParented) {
    const RefPtr<Node> root = Node::create();
    const RefPtr<Node> child = Node::create();
    const RefPtr<Node> other = Node::create();
    // The one call that is accepted; the four after it must leave both the child lists and the
    // parent links as this one set them.
    root->addChild(child);
    root->addChild(nullptr);
    root->addChild(root);
    child->addChild(root);   // would make a cycle
    other->addChild(child);  // already has a parent
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_EQ(child->parent(), root.get());
    EXPECT_TRUE(child->children().empty());
    EXPECT_TRUE(other->children().empty());
    EXPECT_EQ(root->parent(), nullptr);
}

TEST(CoreNodeTree, RemovingChildrenByPointerTagAndAll) {
    const RefPtr<Node> parent = Node::create();
    for (int tag = 1; tag <= 4; ++tag) {
        parent->addChild(Node::create(), 0, tag);
    }
    // childByTag gives a plain pointer, and the parent holds the only reference. Taking one here
    // keeps the node alive so that its parent() can be read after the removal.
    const RefPtr<Node> second(parent->childByTag(2));
    parent->removeChild(second.get());
    EXPECT_EQ(second->parent(), nullptr);
    parent->removeChildByTag(3);
    parent->removeChildByTag(99);  // not there: nothing happens
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 4}));
    parent->removeAllChildren();
    EXPECT_TRUE(parent->children().empty());
}

TEST(CoreNodeTree, RemovingSomeoneElsesChildDoesNothing) {
    const RefPtr<Node> a = Node::create();
    const RefPtr<Node> b = Node::create();
    const RefPtr<Node> child = Node::create();
    a->addChild(child);
    // The child is alive and has a parent, just not this one, so the call must not cut its link to
    // `a`.
    b->removeChild(child.get());
    EXPECT_EQ(child->parent(), a.get());
}

// ---- ownership -----------------------------------------------------------------

class Tracked final : public Node {
  public:
    // Keeps a reference to the caller's flag, which the destructor writes, so the flag must
    // outlive the node.
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }

  private:
    bool& destroyed_;
};

TEST(CoreNodeOwnership, ParentKeepsChildAliveUntilRemoved) {
    bool destroyed = false;
    const RefPtr<Node> parent = Node::create();
    // The temporary reference ends with this statement, leaving the parent as the only owner.
    // Removal must therefore destroy the node at once.
    parent->addChild(make<Tracked>(destroyed));
    EXPECT_FALSE(destroyed);
    parent->removeAllChildren();
    EXPECT_TRUE(destroyed);
}

TEST(CoreNodeOwnership, DestroyedParentLeavesHeldChildWithoutParent) {
    const RefPtr<Node> child = Node::create();
    {
        const RefPtr<Node> parent = Node::create();
        parent->addChild(child);
    }
    // The child outlives its parent, so its link back must be cleared or it would point at a
    // destroyed node.
    EXPECT_EQ(child->parent(), nullptr);
    // The one reference left is `child` itself; the parent gave up its own when it was destroyed.
    EXPECT_EQ(child->referenceCount(), 1);
}

// ---- enter / exit and clean-up -------------------------------------------------

class Recorder final : public Node {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onEnter() override {
        // Logged before the base call here but after it in onExit. As the base calls pass the
        // event on to the children, a parent is logged first on entering and last on leaving. The
        // tag is read at that moment, so it must be set before the node enters.
        log_.push_back("enter " + std::to_string(tag()));
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        log_.push_back("exit " + std::to_string(tag()));
    }

  private:
    std::vector<std::string>& log_;
};

class CoreNodeLifecycle : public EngineTest {};

TEST_F(CoreNodeLifecycle, SubtreeEntersWhenAddedToRunningSceneAndExitsWhenRemoved) {
    // Declared before the nodes, which hold a reference to it, so it is destroyed after them.
    std::vector<std::string> log;
    const RefPtr<Node> outer = make<Recorder>(log);
    outer->setTag(1);
    outer->addChild(make<Recorder>(log), 0, 2);
    EXPECT_TRUE(log.empty());  // not in a running scene yet
    scene->addChild(outer);
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "enter 2"}));
    EXPECT_TRUE(outer->childByTag(2)->isRunning());
    outer->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1", "enter 2", "exit 2", "exit 1"}));
    EXPECT_FALSE(outer->isRunning());
}

// `cleanup` goes straight to removeFromParent; the other flag says whether the action, the update
// and the pending call should all survive.
struct RemovalCase {
    const char* name;
    bool cleanup;
    bool expectActionsAndSchedules;
};

class RemovalCleanup : public EngineTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalCleanup, CleanupStopsActionsAndSchedulesOfWholeSubtree) {
    const RefPtr<Node> parent = Node::create();
    const RefPtr<Node> child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Gives both nodes one of each kind. No frame runs in this test, so nothing can finish by
    // itself and a changed count can only come from the removal.
    for (Node* n : {parent.get(), child.get()}) {
        n->runAction(MoveBy::create(1.0, {10.f, 0.f}));
        n->scheduleUpdate();
        n->scheduleOnce([] {}, 1.0);
    }
    parent->removeFromParent(GetParam().cleanup);
    for (Node* n : {parent.get(), child.get()}) {
        EXPECT_EQ(n->runningActionCount() == 1, GetParam().expectActionsAndSchedules);
        EXPECT_EQ(n->isUpdateScheduled(), GetParam().expectActionsAndSchedules);
        EXPECT_EQ(n->pendingScheduleCount() == 1, GetParam().expectActionsAndSchedules);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, RemovalCleanup,
                         ::testing::Values(RemovalCase{"WithCleanup", true, false},
                                           RemovalCase{"WithoutCleanup", false, true}),
                         test_support::CaseName{});

TEST_F(CoreNodeLifecycle, NodeRemovedWithoutCleanupResumesItsActionWhenAddedBack) {
    const RefPtr<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(1.0, {60.f, 0.f}));
    // The move covers 60 units in one second, and 30 frames are half of that, so x is 30 when the
    // node leaves.
    runFrames(30);
    node->removeFromParent(false);
    runFrames(30);  // off the scene: the move waits
    EXPECT_FLOAT_EQ(node->position().x, 30.f);
    scene->addChild(node);
    runFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 60.f);
}

}  // namespace
}  // namespace engine::test
