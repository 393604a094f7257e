// The pause panel: its layout at several window sizes, and its three ways on
// (resume with the same board, replay with a fresh one, home).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layer.h"
#include "engine/render/NinePatch.h"
#include "puzzle/Board.h"
#include "screens/Tags.h"
#include "tests/screens/flow/FlowFixture.h"

namespace flowtest {
namespace {

class PauseTest : public FlowTest {
  protected:
    explicit PauseTest(engine::Size window = screens::test::kPhoneSize) : FlowTest(window) {}

    engine::Node* panel() const { return child(StartLayer::kPauseTag); }
    // The panel's buttons: play, home, replay.
    engine::MenuItem* panelButton(std::size_t which) const { return buttonsOf(panel()).at(which); }
    void pause() {
        tapNode(buttonsOf(menu(StartLayer::kPlayBarTag)).at(0));
        runSeconds(0.55);
    }
    // Colours the first colour cell with colour 0 through its palette;
    // returns the cell index.
    int colourACell() {
        for (const engine::RefPtr<engine::Node>& node : boardCells()->children()) {
            if (dynamic_cast<engine::MenuItem*>(node.get()) != nullptr && node->tag() >= 0) {
                const int index = node->tag();
                tapNode(node.get());
                tapNode(findPath(board(), {GameScene::kPaletteTag, 0}));
                return index;
            }
        }
        ADD_FAILURE() << "no colour cell";
        return 0;
    }
};

class PauseLayoutTest : public PauseTest, public testing::WithParamInterface<engine::Size> {
  protected:
    PauseLayoutTest() : PauseTest(GetParam()) {}
};

TEST_P(PauseLayoutTest, PanelSlidesInOverTheDisabledBoardAndBar) {
    startLevel(0, 0);
    markSounds();
    layer().menuCallbackPause(nullptr);
    EXPECT_EQ(soundsSinceMark(), std::vector<std::string>{"click.mp3"});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->position(), engine::Vec2(W(), 0.f));
    EXPECT_FALSE(menu(StartLayer::kPlayBarTag)->isEnabled());
    EXPECT_FALSE(boardCells()->isEnabled());
    runSeconds(0.3);
    EXPECT_GT(panel()->position().x, 0.f) << "the panel takes 0.5 s";
    runSeconds(0.25);
    EXPECT_EQ(panel()->position(), engine::Vec2(0.f, 0.f));

    engine::Node* container = findPath(panel(), {tags::ScreenGroup::kContainerTag});
    ASSERT_EQ(container->children().size(), 1u);
    auto* veil = dynamic_cast<engine::LayerColor*>(container->children()[0].get());
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->color(), (engine::Color3B{218, 237, 241}));
    EXPECT_EQ(veil->opacity(), 200);
    EXPECT_EQ(veil->anchorPoint(), engine::Vec2(0.f, 0.f));
    EXPECT_EQ(veil->contentSize(), window());

    ASSERT_EQ(buttonsOf(panel()).size(), 3u);
    const float y = static_cast<float>(static_cast<int>(H() / 2.f - 150.f));
    engine::MenuItem* play = panelButton(0);
    EXPECT_EQ(pictureOf(play), "btn_play.png");
    EXPECT_EQ(play->position(), engine::Vec2(W() / 2.f, y));
    EXPECT_EQ(play->disabledColor(), kGrey);

    const engine::Size p = play->boundingBox().size;
    const engine::Size box{static_cast<float>(static_cast<int>(p.width / 2.f - 10.f)),
                           static_cast<float>(static_cast<int>(p.height))};
    struct Expected {
        const char* icon;
        int palette;
        float x;
    };
    const Expected boxes[] = {{"btn_home.png", 2, W() / 2.f - box.width / 2.f - 5.f},
                              {"btn_replay.png", 1, W() / 2.f + box.width / 2.f + 5.f}};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::MenuItem* button = panelButton(i + 1);
        SCOPED_TRACE(boxes[i].icon);
        auto* face = dynamic_cast<engine::NinePatch*>(button->normalFace());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->pictureName(), "big_button.png");
        EXPECT_EQ(face->preferredSize(), box);
        EXPECT_FALSE(face->cascadesColor());
        EXPECT_EQ(faceColour(button), Palette(boxes[i].palette));
        EXPECT_EQ(button->disabledColor(), kGrey);
        EXPECT_EQ(pictureOf(iconOf(button)), boxes[i].icon);
        EXPECT_EQ(iconOf(button)->shownColor(), engine::kWhite);
        EXPECT_EQ(button->position(), engine::Vec2(boxes[i].x, y - 190.f));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PauseLayoutTest,
                         testing::Values(engine::Size{640.f, 1136.f}, engine::Size{640.f, 1387.f},
                                         engine::Size{852.f, 1136.f}));

TEST_F(PauseTest, PanelVeilFollowsTheNightScheme) {
    player().nightMode = true;
    startLevel(0, 0);
    layer().menuCallbackPause(nullptr);
    engine::Node* veil = findPath(panel(), {tags::ScreenGroup::kContainerTag})->children()[0].get();
    EXPECT_EQ(veil->color(), (engine::Color3B{81, 93, 106}));
}

TEST_F(PauseTest, PlayResumesTheSameBoardWithItsColoursAndHintMode) {
    player().hintCount = 1;
    startLevel(0, 0);
    const int cell = colourACell();
    GameScene* scene = board();
    layer().hintMode = 1;
    pause();
    markSounds();
    tapNode(panelButton(0));
    EXPECT_EQ(soundsSinceMark().front(), "click.mp3");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leavingGroups(), 0) << "removed at once, no slide";
    EXPECT_EQ(board(), scene);
    EXPECT_TRUE(boardCells()->isEnabled());
    EXPECT_TRUE(menu(StartLayer::kPlayBarTag)->isEnabled());
    EXPECT_EQ(blockIconInputType[cell], 0);
    EXPECT_EQ(layer().hintMode, 1);
}

TEST_F(PauseTest, PaletteLeftOpenTakesNoTapsUntilResumed) {
    startLevel(0, 0);
    engine::Node* cell = nullptr;
    for (const engine::RefPtr<engine::Node>& node : boardCells()->children()) {
        if (dynamic_cast<engine::MenuItem*>(node.get()) != nullptr && node->tag() >= 0) {
            cell = node.get();
            break;
        }
    }
    ASSERT_NE(cell, nullptr);
    const int index = cell->tag();
    tapNode(cell);
    pause();
    tapNode(findPath(board(), {GameScene::kPaletteTag, 0}));
    EXPECT_EQ(blockIconInputType[index], -1) << "nothing is coloured under the pause panel";
    EXPECT_NE(findPath(board(), {GameScene::kPaletteTag}), nullptr) << "the palette stays open";
    ASSERT_NE(panel(), nullptr);
    tapNode(panelButton(0));
    tapNode(findPath(board(), {GameScene::kPaletteTag, 0}));
    EXPECT_EQ(blockIconInputType[index], 0);
}

TEST_F(PauseTest, ReplayStartsAnEmptyBoardOfTheSameLevel) {
    startLevel(1, 4);
    const int cell = colourACell();
    GameScene* oldBoard = board();
    engine::Menu* oldBar = menu(StartLayer::kPlayBarTag);
    pause();
    tapNode(panelButton(2));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leavingGroups(), 0);
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board(), oldBoard);
    EXPECT_EQ(board()->zOrder(), 0);
    EXPECT_EQ(blockIconInputType[cell], -1);
    ASSERT_NE(menu(StartLayer::kPlayBarTag), nullptr);
    EXPECT_NE(menu(StartLayer::kPlayBarTag), oldBar);
    EXPECT_EQ(countTag(&layer(), StartLayer::kPlayBarTag), 1);
    EXPECT_EQ(player().curStage, 1);
    EXPECT_EQ(player().curLevel, 4);
}

TEST_F(PauseTest, HomeSlidesThePanelOutAndShowsTheMainMenu) {
    startLevel(0, 5);
    pause();
    engine::Node* leaving = panel();
    tapNode(panelButton(1));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(leaving->tag(), StartLayer::kLeavingTag);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(menu(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(player().curLevel, 0);
    runSeconds(0.15);
    EXPECT_GT(leaving->position().x, 0.f);
    runSeconds(0.2);
    EXPECT_EQ(leavingGroups(), 0);
    EXPECT_EQ(menu(StartLayer::kMainMenuTag)->position(), engine::Vec2(0.f, 0.f));
    EXPECT_TRUE(menu(StartLayer::kMainMenuTag)->isEnabled());
}

TEST_F(PauseTest, BackKeyDoesNothingWhilePaused) {
    startLevel(0, 0);
    pause();
    pressBack();
    EXPECT_NE(panel(), nullptr);
    EXPECT_NE(board(), nullptr);
    EXPECT_EQ(alertCount(StartLayer::kAlertExit), 0);
}

}  // namespace
}  // namespace flowtest
