// The board view under the main layer: hints spent through the play bar's
// hint mode, the solve handing over to the completion panel, and the
// tutorial from the help button back to the main menu.
#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <cstring>  // std::memcpy for the saved hint count
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "puzzle/Palette.h"
#include "screens/Tags.h"
#include "tests/screens/board/BoardFixture.h"

namespace boardtest {
namespace {

constexpr int kHintButtonTag = 16;
constexpr int kHintCountTag = 16;

using Sounds = std::vector<std::string>;

engine::Color3B paletteColour(int colour) {
    const PaletteColor& c = gamecolors[colour];
    return {c.r, c.g, c.b};
}

// Stage 1, level 1: cell 1 (solution 0) and cell 5 (solution 2).
class HintTest : public MainLayerBoardFixture {
  protected:
    void SetUp() override {
        MainLayerBoardFixture::SetUp();
        player().hintCount = 3;
        playLevel(0, 0);
    }

    engine::Node* hintButton() const {
        return findPath(&mainLayer(), {StartLayer::kPlayBarTag, kHintButtonTag});
    }
    void armHint() {
        tapNode(hintButton());
        ASSERT_EQ(mainLayer().hintMode, 1);
    }
    std::string shownHintCount() const {
        auto* button = dynamic_cast<engine::MenuItem*>(hintButton());
        return button != nullptr ? textOf(button->normalFace()->childByTag(kHintCountTag)) : "";
    }
    std::int32_t savedHintCount() const {
        const std::string saved = progressFile();
        std::int32_t count = -1;
        if (saved.size() == 228u) {
            std::memcpy(&count, saved.data() + 12, sizeof count);
        }
        return count;
    }
    engine::Color3B fillColour(int index) const {
        engine::Node* fill = cell(index)->childByTag(tags::BoardCell::kFillTag);
        return fill != nullptr ? fill->color() : engine::Color3B{0, 0, 0};
    }
};

TEST_F(HintTest, HintFillsTheSolutionColourAndCostsOne) {
    ASSERT_EQ(shownHintCount(), "3");
    armHint();
    takeSounds();
    tapCell(1);
    EXPECT_EQ(mainLayer().hintMode, 0);
    EXPECT_EQ(player().hintCount, 2);
    EXPECT_EQ(savedHintCount(), 2);
    EXPECT_EQ(blockIconInputType[1], 0);
    EXPECT_EQ(fillColour(1), paletteColour(0));
    EXPECT_FLOAT_EQ(cell(1)->scaleX(), 0.95f);
    EXPECT_EQ(palette(), nullptr);       // a hint opens no palette
    EXPECT_EQ(cell(0)->opacity(), 128);  // and the clues are checked
    EXPECT_EQ(takeSounds(), (Sounds{"click.mp3"}));
    EXPECT_EQ(shownHintCount(), "2");
}

TEST_F(HintTest, HintOnACellThatAlreadyHoldsItsColourStillCostsOne) {
    tapCell(1);
    tapSwatch(0);
    ASSERT_EQ(blockIconInputType[1], 0);
    armHint();
    tapCell(1);
    EXPECT_EQ(player().hintCount, 2);
    EXPECT_EQ(blockIconInputType[1], 0);
    int fills = 0;
    for (const auto& child : cell(1)->children()) {
        fills += child->tag() == tags::BoardCell::kFillTag ? 1 : 0;
    }
    EXPECT_EQ(fills, 1);
}

TEST_F(HintTest, OpenPaletteStaysOpenThroughAHint) {
    tapCell(5);
    ASSERT_NE(palette(), nullptr);
    armHint();
    tapCell(1);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 5);
}

TEST_F(HintTest, HintOnThePalettesOwnCellMovesTheEmptySwatchToTheNewColour) {
    tapCell(5);
    tapSwatch(3);
    tapCell(5);  // its palette, with 3 shown empty
    armHint();
    tapCell(5);  // the hint places 2, the solution colour
    ASSERT_EQ(blockIconInputType[5], 2);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 5);
    EXPECT_EQ(swatchColours(), swatchesFor(2));
}

TEST_F(HintTest, HintOnAnotherCellLeavesThePalettesSwatchesAlone) {
    tapCell(5);
    tapSwatch(3);
    tapCell(5);
    armHint();
    tapCell(1);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(swatchColours(), swatchesFor(3));
}

TEST_F(HintTest, ArmedHintWithNoneLeftActsAsAnOrdinaryTap) {
    player().hintCount = 0;
    mainLayer().hintMode = 1;
    takeSounds();
    tapCell(1);
    EXPECT_EQ(mainLayer().hintMode, 0);
    EXPECT_EQ(player().hintCount, 0);
    EXPECT_EQ(blockIconInputType[1], puzzle::kNoColour);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 1);
    EXPECT_EQ(takeSounds(), (Sounds{"pop.mp3"}));
    EXPECT_EQ(shownHintCount(), "0");  // the bar was refreshed
}

TEST_F(HintTest, HintThatSolvesHandsOverToTheCompletionPanel) {
    tapCell(1);
    tapSwatch(0);
    armHint();
    tapCell(5);
    EXPECT_FALSE(board()->isEnabled());
    EXPECT_NE(mainLayer().childByTag(StartLayer::kCompletionTag), nullptr);
    EXPECT_EQ(player().levelSolved[0][0], 1);
    EXPECT_EQ(player().hintCount, 2);
}

TEST_F(HintTest, PaletteLeftOpenBySolvingHintTakesNoTaps) {
    tapCell(1);
    tapSwatch(0);
    tapCell(1);  // its palette again, left open
    armHint();
    tapCell(5);  // the hint solves the board
    ASSERT_NE(mainLayer().childByTag(StartLayer::kCompletionTag), nullptr);
    ASSERT_NE(palette(), nullptr);
    tapSwatch(1);
    EXPECT_EQ(blockIconInputType[1], 0) << "a solved board keeps its colours";
}

using SolveTest = MainLayerBoardFixture;

TEST_F(SolveTest, SolveIsRecordedAndTheBoardStoppedBeforeThePanelComes) {
    playLevel(0, 0);
    tapCell(1);
    tapSwatch(0);
    EXPECT_EQ(mainLayer().childByTag(StartLayer::kCompletionTag), nullptr);
    tapCell(5);
    takeSounds();
    tapSwatch(2);
    EXPECT_FALSE(board()->isEnabled());
    ASSERT_NE(mainLayer().childByTag(StartLayer::kCompletionTag), nullptr);
    // The panel read the solve: stage 1 reports 2 per cent.
    const auto& achievements = host().achievements();
    const auto stage1 = achievements.find(pexiro::settings::kAchievementStage[0]);
    ASSERT_NE(stage1, achievements.end());
    EXPECT_EQ(stage1->second, 2);
    EXPECT_EQ(progressFile()[28], 1);
    EXPECT_EQ(takeSounds(), (Sounds{"click.mp3", "finish.mp3"}));
}

class MainLayerTutorialTest : public MainLayerBoardFixture {
  protected:
    void pressNext(int times) {
        for (int i = 0; i < times; ++i) {
            view_->menuCallbackTutorialNext(nullptr);
        }
    }
};

TEST_F(MainLayerTutorialTest, HelpButtonStartsTheTutorialOnTheFirstBoard) {
    GameScene& view = startTutorial();
    EXPECT_TRUE(view.isTutorial);
    EXPECT_EQ(view.tutorialStep, 1);
    EXPECT_EQ(player().curLevel, -1);
    EXPECT_EQ(block_verticalNo, 3);
    // The tutorial's bar has no hint button.
    EXPECT_EQ(findPath(&mainLayer(), {StartLayer::kPlayBarTag, kHintButtonTag}), nullptr);
}

TEST_F(MainLayerTutorialTest, LastPressReturnsToTheMainMenu) {
    startTutorial();
    pressNext(7);
    EXPECT_EQ(player().curLevel, -1);
    pressNext(1);
    EXPECT_EQ(view_->tutorialStep, 9);
    EXPECT_EQ(player().curLevel, -3);
    pressNext(4);
    EXPECT_EQ(view_->tutorialStep, 13);
    EXPECT_EQ(player().curLevel, -3);
    ASSERT_NE(mainLayer().childByTag(StartLayer::kGameSceneTag), nullptr);

    pressNext(1);
    view_ = nullptr;  // removed with the play bar
    EXPECT_EQ(mainLayer().childByTag(StartLayer::kGameSceneTag), nullptr);
    EXPECT_EQ(mainLayer().childByTag(StartLayer::kPlayBarTag), nullptr);
    EXPECT_EQ(player().curLevel, 0);
    runSeconds(0.3);
    auto* menu = dynamic_cast<engine::Menu*>(mainLayer().childByTag(StartLayer::kMainMenuTag));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->position(), (engine::Vec2{0.f, 0.f}));
}

TEST_F(MainLayerTutorialTest, NextButtonTapOnTheLastStepEndsTheTutorial) {
    startTutorial();
    pressNext(12);
    runSeconds(1.0);
    engine::Node* panel = view_->childByTag(GameScene::kTutorialPanelTag);
    ASSERT_NE(panel, nullptr);
    engine::Node* next = nullptr;
    for (const auto& child : panel->children()) {
        if (dynamic_cast<engine::MenuItem*>(child.get()) != nullptr) {
            next = child.get();
        }
    }
    view_ = nullptr;
    tapNode(next);
    EXPECT_EQ(mainLayer().childByTag(StartLayer::kGameSceneTag), nullptr);
    EXPECT_EQ(player().curLevel, 0);
}

}  // namespace
}  // namespace boardtest
