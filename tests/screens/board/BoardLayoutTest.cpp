// How the board view lays a puzzle out: the fit rule at several window sizes,
// the tutorial's lift, what each kind of cell shows, and the fade-in.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using test_support::PrintTo;

constexpr float kNear = 1e-3f;

struct FitCase {
    const char* name;
    engine::Size window;
    int columns;
    int rows;
    float scale;
    engine::Vec2 topLeftCentre;  // window position of cell 0
};

class BoardFitTest : public BoardFixture, public testing::WithParamInterface<FitCase> {
  protected:
    BoardFitTest() : BoardFixture(GetParam().window) {}
};

TEST_P(BoardFitTest, ScalesAndCentresTheBoard) {
    const FitCase& c = GetParam();
    openBoard(0, 0);
    const std::string cells(static_cast<std::size_t>(c.columns * c.rows), '0');
    rebuildWith({c.columns, c.rows, cells});

    EXPECT_NEAR(view_->boardScale, c.scale, kNear);
    ASSERT_NE(board(), nullptr);
    EXPECT_NEAR(board()->scaleX(), c.scale, kNear);
    EXPECT_NEAR(board()->scaleY(), c.scale, kNear);
    EXPECT_EQ(board()->position(), (engine::Vec2{c.window.width / 2.f, c.window.height / 2.f}));

    const engine::Vec2 topLeft = centreOf(*cell(0));
    EXPECT_NEAR(topLeft.x, c.topLeftCentre.x, kNear);
    EXPECT_NEAR(topLeft.y, c.topLeftCentre.y, kNear);
    // The bottom-right cell mirrors the top-left one about the window centre.
    const engine::Vec2 bottomRight = centreOf(*cell(c.columns * c.rows - 1));
    EXPECT_NEAR(bottomRight.x, c.window.width - c.topLeftCentre.x, kNear);
    EXPECT_NEAR(bottomRight.y, c.window.height - c.topLeftCentre.y, kNear);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BoardFitTest,
    testing::Values(
        // 540 / 960 across beats 736 / 1080 down.
        FitCase{"Largest_640x1136", {640.f, 1136.f}, 8, 9, 0.5625f, {83.75f, 838.f}},
        FitCase{"Small_NotEnlarged", {640.f, 1136.f}, 3, 3, 1.f, {200.f, 688.f}},
        // Only the height needs shrinking: 736 / 1080.
        FitCase{"Tall_HeightBound",
                {640.f, 1136.f},
                4,
                9,
                736.f / 1080.f,
                {320.f - 180.f * 736.f / 1080.f, 568.f + 480.f * 736.f / 1080.f}},
        // Only the width needs shrinking: 540 / 960.
        FitCase{"Wide_WidthBound", {640.f, 1136.f}, 8, 2, 0.5625f, {83.75f, 601.75f}},
        // Exactly the room across: not shrunk.
        FitCase{"ExactFit_NotShrunk", {700.f, 1136.f}, 5, 3, 1.f, {110.f, 688.f}},
        // A tablet's wider window: the height limits now (752 / 960 > 736 / 1080).
        FitCase{"Tablet_852x1136",
                {852.f, 1136.f},
                8,
                9,
                736.f / 1080.f,
                {426.f - 420.f * 736.f / 1080.f, 568.f + 480.f * 736.f / 1080.f}},
        // A long phone: the width limits (986 / 1080 > 0.5625).
        FitCase{"LongPhone_640x1386", {640.f, 1386.f}, 8, 9, 0.5625f, {83.75f, 963.f}}),
    test_support::CaseName{});

using BoardLayoutTest = BoardFixture;

TEST_F(BoardLayoutTest, TutorialBoardSitsHigherAndTakesNoTaps) {
    openBoard(0, -1);
    ASSERT_NE(board(), nullptr);
    EXPECT_TRUE(view_->isTutorial);
    EXPECT_FLOAT_EQ(view_->boardScale, 1.f);
    EXPECT_EQ(board()->position(), (engine::Vec2{320.f, 668.f}));
    EXPECT_FALSE(board()->isEnabled());
    // Rows 120 units apart: the board spans 488 to 848.
    EXPECT_NEAR(centreOf(*cell(0)).y, 788.f, kNear);
    EXPECT_NEAR(centreOf(*cell(8)).y, 548.f, kNear);
}

TEST_F(BoardLayoutTest, CampaignBoardIsEnabledAndNotATutorial) {
    openBoard(0, 0);
    EXPECT_FALSE(view_->isTutorial);
    EXPECT_EQ(view_->tutorialStep, 0);
    EXPECT_TRUE(board()->isEnabled());
    EXPECT_EQ(view_->childByTag(GameScene::kTutorialPanelTag), nullptr);
    EXPECT_EQ(view_->childByTag(GameScene::kPaletteTag), nullptr);
    EXPECT_TRUE(openingSounds_.empty());
}

// Stage 1, level 1: clue, colour 0 / two holes / clue, colour 2.
TEST_F(BoardLayoutTest, ColourCellIsATappableRingInTheTextColour) {
    openBoard(0, 0);
    auto* item = dynamic_cast<engine::MenuItem*>(cell(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->zOrder(), 0);
    EXPECT_FLOAT_EQ(item->scaleX(), 0.95f);
    EXPECT_FALSE(item->cascadesColor());
    auto* face = dynamic_cast<engine::Sprite*>(item->normalFace());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->pictureName(), "cel_21.png");
    EXPECT_EQ(face->color(), kDayText);
    EXPECT_EQ(item->childByTag(tags::BoardCell::kFillTag), nullptr);
}

TEST_F(BoardLayoutTest, NightSchemeTintsTheCellsWithItsTextColour) {
    player().nightMode = true;
    openBoard(0, 0);
    auto* item = dynamic_cast<engine::MenuItem*>(cell(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->normalFace()->color(), (engine::Color3B{218, 237, 241}));
}

struct ClueLabels {
    int index;
    const char* counts[4];
};

TEST_F(BoardLayoutTest, ClueCellShowsItsFourCountsInItsQuarters) {
    openBoard(0, 0);
    const engine::Vec2 spots[4] = {{30.f, 90.f}, {90.f, 90.f}, {30.f, 30.f}, {90.f, 30.f}};
    for (const ClueLabels& clue :
         {ClueLabels{0, {"1", "0", "0", "0"}}, ClueLabels{4, {"0", "0", "1", "0"}}}) {
        SCOPED_TRACE(clue.index);
        auto* sprite = dynamic_cast<engine::Sprite*>(cell(clue.index));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->pictureName(), "cell_hint.png");
        EXPECT_EQ(sprite->color(), engine::kWhite);
        EXPECT_FLOAT_EQ(sprite->scaleX(), 0.95f);
        ASSERT_EQ(sprite->children().size(), 4u);
        for (std::size_t colour = 0; colour < 4; ++colour) {
            auto* label = dynamic_cast<engine::Label*>(sprite->children()[colour].get());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), clue.counts[colour]);
            EXPECT_EQ(label->fontFile(), "font/Dosis-Bold.ttf");
            EXPECT_FLOAT_EQ(label->fontSize(), 40.f);
            EXPECT_EQ(label->position(), spots[colour]);
            EXPECT_EQ(label->color(), engine::kWhite);
        }
    }
}

TEST_F(BoardLayoutTest, OnlyShownCellsAreAddedRowByRow) {
    openBoard(0, 0);
    std::vector<int> tags;
    for (const auto& child : board()->children()) {
        tags.push_back(child->tag());
    }
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 4, 5}));
}

TEST_F(BoardLayoutTest, CellsStartEmptyAndUncolourableCellsStayHidden) {
    openBoard(0, 0);
    view_->removeChildByTag(GameScene::kBoardTag);
    puzzle::ClearBoardCells();
    puzzle::WriteBoard({3, 1, "#01"});
    blockIconInputType[1] = 0;                   // a stale colour is not drawn
    blockIconInsertType[2] = puzzle::kNoColour;  // a colour cell without solution
    view_->LoadPuzzleMenu();
    ASSERT_NE(cell(1), nullptr);
    EXPECT_EQ(cell(1)->childByTag(tags::BoardCell::kFillTag), nullptr);
    EXPECT_EQ(cell(2), nullptr);
}

TEST_F(BoardLayoutTest, BoardFadesInOverHalfASecond) {
    openBoard(0, 0);
    EXPECT_LT(board()->opacity(), 20);
    runSeconds(0.25);
    EXPECT_GT(board()->opacity(), 100);
    EXPECT_LT(board()->opacity(), 160);
    EXPECT_LT(cell(1)->shownOpacity(), 160);  // the fade reaches the cells
    runSeconds(0.3);
    EXPECT_EQ(board()->opacity(), 255);
    EXPECT_EQ(cell(1)->shownOpacity(), 255);
}

}  // namespace
}  // namespace boardtest
