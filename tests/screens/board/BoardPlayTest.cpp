// Playing a board without the main layer: the palette over a tapped cell,
// colour choice and clearing, the clues' dimming, the solve and what it
// records, and switching taps off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "puzzle/Palette.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using Sounds = std::vector<std::string>;
using test_support::PrintTo;

engine::Color3B paletteColour(int colour) {
    const PaletteColor& c = gamecolors[colour];
    return {c.r, c.g, c.b};
}

engine::Sprite* fillOf(engine::Node* cellItem) {
    return dynamic_cast<engine::Sprite*>(cellItem->childByTag(tags::BoardCell::kFillTag));
}

int fillCount(engine::Node* cellItem) {
    int count = 0;
    for (const auto& child : cellItem->children()) {
        count += child->tag() == tags::BoardCell::kFillTag ? 1 : 0;
    }
    return count;
}

// Stage 1, level 1 on 640 x 1136 at scale 1: cell 1 (solution 0) sits at
// (380, 688) and cell 5 (solution 2) at (380, 448); clue 0 needs colour 0 on
// cell 1, clue 4 colour 2 on cell 5.
class BoardPlayTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        openBoard(0, 0);
        runSeconds(0.5);
    }

    void choose(int index, int colour) {
        tapCell(index);
        ASSERT_NE(swatch(colour), nullptr);
        tapSwatch(colour);
    }
};

TEST_F(BoardPlayTest, TapOpensThePaletteOverTheCell) {
    tapCell(1);
    engine::Node* open = palette();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->zOrder(), 0);
    EXPECT_EQ(open->userValue(), 1);
    EXPECT_FLOAT_EQ(open->scaleX(), 1.f);
    EXPECT_EQ(open->position(), (engine::Vec2{380.f, 688.f}));
    EXPECT_EQ(takeSounds(), (Sounds{"pop.mp3"}));

    ASSERT_EQ(open->children().size(), 4u);
    for (int colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(colour);
        const float k = static_cast<float>(colour);
        auto* item = dynamic_cast<engine::MenuItem*>(swatch(colour));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->position(), (engine::Vec2{-90.f + 60.f * k, 90.f}));
        EXPECT_EQ(item->userValue(), 1);
        EXPECT_FLOAT_EQ(item->scaleX(), 0.5f);
        auto* face = dynamic_cast<engine::Sprite*>(item->normalFace());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->pictureName(), "cel_11.png");
        EXPECT_EQ(face->color(), kDayText);
        auto* inner = dynamic_cast<engine::Sprite*>(item->childByTag(tags::BoardCell::kFillTag));
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->pictureName(), "cel_12.png");
        EXPECT_EQ(inner->zOrder(), -1);
        EXPECT_EQ(inner->color(), paletteColour(colour));
        EXPECT_EQ(inner->position(), (engine::Vec2{item->contentSize().width / 2.f,
                                                   item->contentSize().height / 2.f}));
        // A row centred over the cell, 90 units above it.
        EXPECT_NEAR(centreOf(*item).x, 380.f - 90.f + 60.f * k, 1e-3f);
        EXPECT_NEAR(centreOf(*item).y, 778.f, 1e-3f);
    }
}

TEST_F(BoardPlayTest, SameCellClosesThePaletteAndAnotherCellMovesIt) {
    tapCell(1);
    tapCell(1);
    EXPECT_EQ(palette(), nullptr);
    tapCell(1);
    tapCell(5);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 5);
    EXPECT_EQ(palette()->position(), (engine::Vec2{380.f, 448.f}));
    int palettes = 0;
    for (const auto& child : view_->children()) {
        palettes += child->tag() == GameScene::kPaletteTag ? 1 : 0;
    }
    EXPECT_EQ(palettes, 1);
    EXPECT_EQ(takeSounds(), (Sounds{"pop.mp3", "pop.mp3", "pop.mp3", "pop.mp3"}));
}

TEST_F(BoardPlayTest, ChoosingAColourFillsTheCell) {
    choose(1, 3);
    EXPECT_EQ(blockIconInputType[1], 3);
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(takeSounds(), (Sounds{"pop.mp3", "click.mp3"}));
    engine::Sprite* fill = fillOf(cell(1));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->pictureName(), "cel_22.png");
    EXPECT_EQ(fill->color(), paletteColour(3));
    EXPECT_EQ(fill->zOrder(), -1);
    EXPECT_EQ(fill->position(), (engine::Vec2{cell(1)->contentSize().width / 2.f,
                                              cell(1)->contentSize().height / 2.f}));
    EXPECT_FLOAT_EQ(cell(1)->scaleX(), 0.95f);
    // Drawn beneath the ring.
    EXPECT_EQ(cell(1)->children().front().get(), fill);
}

TEST_F(BoardPlayTest, AnotherColourReplacesTheFill) {
    choose(1, 3);
    choose(1, 1);
    EXPECT_EQ(blockIconInputType[1], 1);
    EXPECT_EQ(fillCount(cell(1)), 1);
    engine::Sprite* fill = fillOf(cell(1));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->color(), paletteColour(1));
}

TEST_F(BoardPlayTest, HeldColourShowsEmptyInThePalette) {
    choose(1, 2);
    tapCell(1);
    EXPECT_EQ(swatchColours(), swatchesFor(2));
}

TEST_F(BoardPlayTest, ChoosingTheHeldColourClearsTheCell) {
    choose(1, 2);
    takeSounds();
    choose(1, 2);
    EXPECT_EQ(blockIconInputType[1], puzzle::kNoColour);
    EXPECT_EQ(fillOf(cell(1)), nullptr);
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(takeSounds(), (Sounds{"pop.mp3", "click.mp3"}));
}

TEST_F(BoardPlayTest, MetCluesDimAndBrokenCluesComeBack) {
    EXPECT_EQ(cell(0)->opacity(), 255);  // nothing is checked at load
    choose(1, 0);
    EXPECT_EQ(cell(0)->opacity(), 128);
    EXPECT_EQ(cell(4)->opacity(), 255);
    choose(1, 1);
    EXPECT_EQ(cell(0)->opacity(), 255);
    EXPECT_EQ(cell(4)->opacity(), 255);
    EXPECT_TRUE(board()->isEnabled());
}

TEST_F(BoardPlayTest, SolvingDisablesTheBoardAndSavesTheSolve) {
    choose(1, 0);
    choose(5, 2);
    EXPECT_EQ(cell(0)->opacity(), 128);
    EXPECT_EQ(cell(4)->opacity(), 128);
    EXPECT_FALSE(board()->isEnabled());
    EXPECT_EQ(player().levelSolved[0][0], 1);
    const std::string saved = progressFile();
    ASSERT_EQ(saved.size(), 228u);
    EXPECT_EQ(saved[28], 1);

    // A solved board takes no more taps.
    tapCell(1);
    EXPECT_EQ(palette(), nullptr);
}

TEST_F(BoardPlayTest, BoardWithoutCluesIsSolvedAtTheFirstColour) {
    rebuildWith({2, 1, "01"});
    runSeconds(0.5);
    choose(0, 1);
    EXPECT_FALSE(board()->isEnabled());
    EXPECT_EQ(player().levelSolved[0][0], 1);
}

TEST_F(BoardPlayTest, DisabledBoardKeepsItsPaletteOpenButTakesNoTaps) {
    tapCell(1);
    view_->SetEnabled(false);
    EXPECT_FALSE(board()->isEnabled());
    tapCell(5);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 1);
    tapSwatch(0);  // the palette answers only with the board
    EXPECT_EQ(blockIconInputType[1], -1);
    ASSERT_NE(palette(), nullptr);
    view_->SetEnabled(true);
    tapSwatch(0);
    EXPECT_EQ(blockIconInputType[1], 0);
    tapCell(5);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 5);
}

TEST_F(BoardPlayTest, SetEnabledWithoutABoardDoesNothing) {
    view_->removeChildByTag(GameScene::kBoardTag);
    view_->SetEnabled(true);
    EXPECT_EQ(board(), nullptr);
}

class PaletteOriginTest : public BoardFixture {
  protected:
    PaletteOriginTest() : BoardFixture({645.f, 1136.f}) {}
};

// The palette's origin is the cell centre cut to whole numbers toward zero,
// measured from the window's corner, then scaled about the window centre.
TEST_F(PaletteOriginTest, CutsTheUnscaledCentreTowardZero) {
    struct Case {
        int index;
        float px;  // whole-number x of the cell centre before scaling
    };
    openBoard(0, 0);
    const std::string cells(72, '0');
    rebuildWith({8, 9, cells});
    const float s = view_->boardScale;
    ASSERT_NEAR(s, 545.f / 960.f, 1e-5f);
    // Cell 0: -420 + 322.5 = -97.5 cuts to -97; cell 7: 742.5 cuts to 742.
    for (const Case c : {Case{0, -97.f}, Case{7, 742.f}}) {
        SCOPED_TRACE(c.index);
        view_->menuCallbackClickBox(cell(c.index));
        ASSERT_NE(palette(), nullptr);
        EXPECT_NEAR(palette()->position().x, 322.5f + s * (c.px - 322.5f), 1e-3f);
        EXPECT_NEAR(palette()->position().y, 568.f + s * (1048.f - 568.f), 1e-3f);
        EXPECT_FLOAT_EQ(palette()->scaleX(), s);
        view_->menuCallbackClickBox(cell(c.index));  // closes it again
        EXPECT_EQ(palette(), nullptr);
    }
}

struct SolveRecord {
    const char* name;
    int stage;
    int level;
    int fileOffset;  // -1: nothing is marked
};

class SolveRecordTest : public BoardFixture, public testing::WithParamInterface<SolveRecord> {};

// A one-clue board "#1" solved under each level address.
TEST_P(SolveRecordTest, MarksOnlyCampaignLevels) {
    const SolveRecord& c = GetParam();
    openBoard(0, 0);
    player().curStage = c.stage;
    player().curLevel = c.level;
    rebuildWith({2, 1, "#1"});
    blockIconInputType[1] = 1;
    EXPECT_TRUE(view_->CheckSolve());
    EXPECT_FALSE(board()->isEnabled());
    const std::string saved = progressFile();
    ASSERT_EQ(saved.size(), 228u);
    for (int offset = 28; offset < 228; ++offset) {
        EXPECT_EQ(saved[static_cast<std::size_t>(offset)], offset == c.fileOffset ? 1 : 0)
            << "offset " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, SolveRecordTest,
                         testing::Values(SolveRecord{"FirstLevel", 0, 0, 28},
                                         SolveRecord{"Stage3Level6", 2, 5, 133},
                                         SolveRecord{"LastLevel", 3, 49, 227},
                                         SolveRecord{"Tutorial", 0, -3, -1},
                                         SolveRecord{"LevelPastTheStage", 0, 50, -1},
                                         SolveRecord{"StagePastTheLast", 4, 0, -1}),
                         test_support::CaseName{});

TEST_F(BoardPlayTest, UnsolvedCheckLeavesTheBoardOn) {
    EXPECT_FALSE(view_->CheckSolve());
    EXPECT_TRUE(board()->isEnabled());
    EXPECT_EQ(player().levelSolved[0][0], 0);
}

}  // namespace
}  // namespace boardtest
