// The engine's diagnostic channel: warnings reach the installed sink with
// their area and the caller's place in the source, and misuse of the core API is one line in a
// debug build and nothing in a release build, while the call is refused in both.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Node.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

class Diagnostics : public ::testing::Test {
  protected:
    void SetUp() override {
        setDiagnosticSink([this](const Diagnostic& report) {
            lines.push_back(std::string(report.area) + ": " + std::string(report.message));
            places.push_back(std::string(report.where.relativeFile()) + ":" +
                             std::to_string(report.where.line));
        });
    }
    void TearDown() override { setDiagnosticSink({}); }

    std::vector<std::string> lines;
    std::vector<std::string> places;  // file:line of each report
};

const std::string kThisFile = "tests/engine/core/DiagnosticsTest.cpp";

TEST_F(Diagnostics, WarningReachesTheSinkWithItsAreaAndTheCallersPlace) {
    const unsigned line = __LINE__ + 1;
    warn("audio", "click.mp3 not found");
    EXPECT_EQ(lines, (std::vector<std::string>{"audio: click.mp3 not found"}));
    EXPECT_EQ(places, (std::vector<std::string>{kThisFile + ":" + std::to_string(line)}));
}

// Players see the line as before; a debug build adds where it came from.
TEST_F(Diagnostics, EmptySinkRestoresStderr) {
    setDiagnosticSink({});
    ::testing::internal::CaptureStderr();
    const unsigned line = __LINE__ + 1;
    warn("files", "resource archive Resources.zip not found");
    const std::string place = " (" + kThisFile + ":" + std::to_string(line) + ")";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "files: resource archive Resources.zip not found" +
                  (kReportsMisuse ? place : std::string()) + "\n");
    EXPECT_TRUE(lines.empty());
}

struct MisuseCase {
    const char* name;
    // Makes the misuse on a fresh tree root -> middle -> leaf; true when the
    // engine still refused it.
    std::function<bool(Node& root, Node& middle, Node& leaf)> misuse;
};

// A chain of three nodes, each the only child of the one before.
std::vector<RefPtr<Node>> Chain() {
    std::vector<RefPtr<Node>> chain = {Node::create(), Node::create(), Node::create()};
    chain[0]->addChild(chain[1]);
    chain[1]->addChild(chain[2]);
    return chain;
}

class CoreMisuse : public Diagnostics, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(CoreMisuse, RefusedAndReportedOnlyInADebugBuild) {
    const std::vector<RefPtr<Node>> chain = Chain();
    ASSERT_TRUE(lines.empty()) << "building the tree is no misuse";

    EXPECT_TRUE(GetParam().misuse(*chain[0], *chain[1], *chain[2]));
    ASSERT_EQ(lines.size(), kReportsMisuse ? 1u : 0u);
    if (kReportsMisuse) {
        EXPECT_EQ(lines[0].rfind("misuse: Node::", 0), 0u) << lines[0];
        EXPECT_EQ(places[0].rfind("engine/core/Node", 0), 0u) << places[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreMisuse,
    ::testing::Values(MisuseCase{"ChildThatHasAParent",
                                 [](Node& root, Node&, Node& leaf) {
                                     root.addChild(RefPtr<Node>(&leaf));
                                     return leaf.parent() != &root;
                                 }},
                      MisuseCase{"NodeItself",
                                 [](Node&, Node& middle, Node&) {
                                     middle.addChild(RefPtr<Node>(&middle));
                                     return middle.children().size() == 1;
                                 }},
                      MisuseCase{"AncestorUnderItsDescendant",
                                 [](Node& root, Node&, Node& leaf) {
                                     leaf.addChild(RefPtr<Node>(&root));
                                     return root.parent() == nullptr && leaf.children().empty();
                                 }},
                      MisuseCase{"ActionThatRunsElsewhere",
                                 [](Node& root, Node&, Node& leaf) {
                                     const RefPtr<Action> move = MoveTo::create(1.0, {5.f, 5.f});
                                     root.runAction(move);
                                     return leaf.runAction(move) == nullptr &&
                                            move->target() == &root;
                                 }}),
    test_support::CaseName{});

TEST_F(Diagnostics, NullChildOrActionIsQuietInEveryBuild) {
    const RefPtr<Node> node = Node::create();
    node->addChild(nullptr);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace engine::test
