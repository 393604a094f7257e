// The board from the keys: the cursor and its moves (holes and clues passed
// over, no wrap, Tab wrapping), the colour digits, Clear, the palette from
// Activate with its swatches, Escape and Cancel, hints with keys, undo and
// redo with the play bar's undo button, and the cursor's ring after a tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "puzzle/Board.h"
#include "puzzle/ClueCheck.h"
#include "screens/Tags.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using test_support::PrintTo;

// 5 x 3: colour cells 0, 2, 4 / 6, 8 / 10, 14 (the digit is the solution),
// clues 3, 5, 11, 13, holes 1, 7, 9, 12.
constexpr puzzle::BoardGrid kGaps{5, 3,
                                  "0.1#2"
                                  "#3.0."
                                  "1#.#3"};

class BoardKeysTest : public MainLayerBoardFixture {
  protected:
    void SetUp() override {
        MainLayerBoardFixture::SetUp();
        // As a level choice leaves it: the main menu gone to the left.
        if (engine::Node* menu = mainLayer().mainMenu()) {
            mainLayer().mainMenu()->setEnabled(false);
            menu->setPosition(-window().width, 0.f);
        }
        playLevel(0, 0);
        rebuildWith(kGaps);
        runFrames(1);
        takeSounds();
    }
    bool press(int keyCode) {
        const bool used = director().keyPressed(keyCode);
        runFrames(1);
        return used;
    }
    void pressAll(const std::vector<int>& keys) {
        for (int key : keys) {
            press(key);
        }
    }
    engine::Node* ring() const {
        engine::Node* open = palette();
        engine::Node* group = open != nullptr ? open : static_cast<engine::Node*>(board());
        return group != nullptr ? group->childByTag(tags::BoardMenus::kCursorTag) : nullptr;
    }
    engine::Node* undoButton() const {
        engine::Node* bar = mainLayer().playBar();
        return bar != nullptr ? bar->childByTag(tags::PlayBar::kUndoTag) : nullptr;
    }
    // The player's colours and every clue's opacity: what undo must restore.
    std::vector<int> state() const {
        std::vector<int> seen;
        for (int index = 0; index < puzzle::BoardCellCount(); ++index) {
            seen.push_back(blockIconInputType[index]);
            if (blockType[index] == puzzle::kClueCell && cell(index) != nullptr) {
                seen.push_back(cell(index)->opacity());
            }
        }
        return seen;
    }
};

// ---- the cursor ---------------------------------------------------------------------------

TEST_F(BoardKeysTest, CursorStartsOnTheFirstColourCellAndShowsWithTheFirstKey) {
    EXPECT_EQ(view_->CursorCell(), 0);
    EXPECT_EQ(ring(), nullptr);
    EXPECT_TRUE(press(engine::kKeyRight));
    EXPECT_EQ(view_->CursorCell(), 0);  // the first key only shows it
    const engine::Node* shown = ring();
    ASSERT_NE(shown, nullptr);
    const engine::Rect box = cell(0)->worldBoundingBox();
    const engine::Rect frame = shown->worldBoundingBox();
    EXPECT_LT(frame.minX(), box.minX());
    EXPECT_GT(frame.maxY(), box.maxY());
    EXPECT_EQ(shown->color(), kDayText);
}

struct CursorCase {
    const char* name;
    int from;
    std::vector<int> keys;
    int expected;
};

class CursorMoves : public BoardKeysTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(CursorMoves, ToTheNearestColourCell) {
    const CursorCase& c = GetParam();
    press(engine::kKeyNext);  // shows the ring on cell 0
    while (view_->CursorCell() != c.from) {
        press(engine::kKeyNext);
    }
    pressAll(c.keys);
    EXPECT_EQ(view_->CursorCell(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CursorMoves,
    testing::Values(CursorCase{"RightOverAHole", 0, {engine::kKeyRight}, 2},
                    CursorCase{"RightOverAClue", 2, {engine::kKeyRight}, 4},
                    CursorCase{"RightAtTheEdgeStays", 4, {engine::kKeyRight}, 4},
                    CursorCase{"LeftAtTheEdgeStays", 0, {engine::kKeyLeft}, 0},
                    CursorCase{"DownOverAClueInItsColumn", 0, {engine::kKeyDown}, 10},
                    CursorCase{"UpAtTheTopStays", 2, {engine::kKeyUp}, 2},
                    CursorCase{"UpFromTheCornerInItsColumn", 14, {engine::kKeyUp}, 4},
                    CursorCase{"NextInReadingOrder", 4, {engine::kKeyNext}, 6},
                    CursorCase{"NextWrapsToTheFirst", 14, {engine::kKeyNext}, 0},
                    CursorCase{"PreviousWrapsToTheLast", 0, {engine::kKeyPrevious}, 14}),
    test_support::CaseName{});

TEST_F(BoardKeysTest, ATapHidesTheCursorsRing) {
    press(engine::kKeyDown);
    ASSERT_NE(ring(), nullptr);
    tapCell(2);  // opens the palette over cell 2
    EXPECT_EQ(ring(), nullptr);
    EXPECT_FALSE(view_->CursorShown());
    // The palette's cell is the cursor's now; the next key shows the ring on a swatch.
    EXPECT_EQ(view_->CursorCell(), 2);
    press(engine::kKeyRight);
    const engine::Node* shown = ring();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), palette());
}

// ---- colours ----------------------------------------------------------------------------

TEST_F(BoardKeysTest, DigitsChooseAColourAndTheHeldOneClearsIt) {
    press(engine::kKeyColour + 2);
    EXPECT_EQ(blockIconInputType[0], 2);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click.mp3"});
    press(engine::kKeyColour + 1);
    EXPECT_EQ(blockIconInputType[0], 1);
    press(engine::kKeyColour + 1);
    EXPECT_EQ(blockIconInputType[0], puzzle::kNoColour);
    press(engine::kKeyColour + 3);
    takeSounds();
    EXPECT_TRUE(press(engine::kKeyClear));
    EXPECT_EQ(blockIconInputType[0], puzzle::kNoColour);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click.mp3"});
    // Clearing an empty cell does nothing, without a sound.
    EXPECT_TRUE(press(engine::kKeyClear));
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(BoardKeysTest, ActivateOpensThePaletteWhoseSwatchesTheArrowsWalk) {
    press(engine::kKeyNext);  // cell 2 after the ring shows on 0
    press(engine::kKeyNext);
    ASSERT_EQ(view_->CursorCell(), 2);
    press(engine::kKeyActivate);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(palette()->userValue(), 2);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"pop.mp3"});
    const engine::Node* onSwatch = ring();
    ASSERT_NE(onSwatch, nullptr);
    EXPECT_EQ(onSwatch->parent(), palette());
    pressAll({engine::kKeyRight, engine::kKeyRight, engine::kKeyRight, engine::kKeyRight,
              engine::kKeyLeft});
    press(engine::kKeyActivate);  // swatch 2: no wrap at the right end
    EXPECT_EQ(blockIconInputType[2], 2);
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click.mp3"});
    // Back on the cell, with the ring.
    const engine::Node* onCell = ring();
    ASSERT_NE(onCell, nullptr);
    EXPECT_EQ(onCell->parent(), board());
    // A palette opened on a cell that holds a colour starts on that swatch:
    // Activate then clears it, as that swatch does.
    press(engine::kKeyActivate);
    press(engine::kKeyActivate);
    EXPECT_EQ(blockIconInputType[2], puzzle::kNoColour);
}

TEST_F(BoardKeysTest, EscapeAndCancelCloseThePalette) {
    press(engine::kKeyActivate);
    ASSERT_NE(palette(), nullptr);
    takeSounds();
    pressBack();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"pop.mp3"});
    press(engine::kKeyActivate);
    EXPECT_TRUE(press(engine::kKeyCancel));
    EXPECT_EQ(palette(), nullptr);
    // With a hint armed too: closing spends nothing.
    player().hintCount = 1;
    press(engine::kKeyActivate);
    press(engine::kKeyHint);
    ASSERT_EQ(mainLayer().hintMode, 1);
    press(engine::kKeyCancel);
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(player().hintCount, 1);
    EXPECT_EQ(blockIconInputType[0], puzzle::kNoColour);
    // With no palette open the back key keeps its meaning: on a board, none.
    pressBack();
    EXPECT_EQ(mainLayer().shownAlert(StartLayer::kAlertExit), nullptr);
    EXPECT_NE(view_->parent(), nullptr);
}

TEST_F(BoardKeysTest, WithAHintArmedDigitsAndActivateSpendIt) {
    player().hintCount = 2;
    EXPECT_TRUE(press(engine::kKeyHint));
    ASSERT_EQ(mainLayer().hintMode, 1);
    press(engine::kKeyColour + 3);  // cell 0's solution is 0, not 3
    EXPECT_EQ(blockIconInputType[0], 0);
    EXPECT_EQ(player().hintCount, 1);
    EXPECT_EQ(mainLayer().hintMode, 0);
    press(engine::kKeyHint);
    pressAll({engine::kKeyNext, engine::kKeyNext});  // the ring, then cell 2
    press(engine::kKeyActivate);
    EXPECT_EQ(blockIconInputType[2], 1);
    EXPECT_EQ(player().hintCount, 0);
    EXPECT_EQ(palette(), nullptr);
}

// ---- undo and redo ------------------------------------------------------------------------

TEST_F(BoardKeysTest, UndoAndRedoWalkAFillARecolourAndAClear) {
    // Each clue sees one cell: the left one is met by a 1 in cell 1.
    rebuildWith({5, 1, "#1.2#"});
    std::vector<std::vector<int>> states = {state()};
    press(engine::kKeyColour + 1);  // fill: the left clue dims
    states.push_back(state());
    ASSERT_LT(cell(0)->opacity(), 255);
    press(engine::kKeyColour + 0);  // recolour: it comes back
    states.push_back(state());
    ASSERT_EQ(cell(0)->opacity(), 255);
    press(engine::kKeyClear);
    states.push_back(state());
    takeSounds();
    for (int step = 2; step >= 0; --step) {
        EXPECT_TRUE(press(engine::kKeyUndo));
        EXPECT_EQ(state(), states[static_cast<std::size_t>(step)]) << "undo to " << step;
    }
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"click.mp3", "click.mp3", "click.mp3"}));
    press(engine::kKeyUndo);  // nothing left: no change, no sound
    EXPECT_EQ(state(), states[0]);
    EXPECT_TRUE(takeSounds().empty());
    for (int step = 1; step <= 3; ++step) {
        press(engine::kKeyRedo);
        EXPECT_EQ(state(), states[static_cast<std::size_t>(step)]) << "redo to " << step;
    }
    // A new change drops what could be redone.
    press(engine::kKeyUndo);
    press(engine::kKeyColour + 1);
    const std::vector<int> changed = state();
    press(engine::kKeyRedo);
    EXPECT_EQ(state(), changed);
}

TEST_F(BoardKeysTest, UndoStopsAtAHintsFill) {
    player().hintCount = 1;
    press(engine::kKeyColour + 2);  // cell 0, before the hint
    press(engine::kKeyHint);
    pressAll({engine::kKeyNext, engine::kKeyNext});
    press(engine::kKeyActivate);  // the hint fills cell 2
    ASSERT_EQ(blockIconInputType[2], 1);
    press(engine::kKeyNext);
    press(engine::kKeyColour + 3);  // cell 4
    press(engine::kKeyUndo);
    EXPECT_EQ(blockIconInputType[4], puzzle::kNoColour);
    EXPECT_FALSE(view_->Undo());
    EXPECT_EQ(blockIconInputType[2], 1);
    EXPECT_EQ(blockIconInputType[0], 2);
}

TEST_F(BoardKeysTest, TheUndoButtonShowsWhileThereIsSomethingToUndo) {
    EXPECT_EQ(undoButton(), nullptr);
    tapCell(0);
    tapSwatch(1);
    ASSERT_NE(undoButton(), nullptr);
    takeSounds();
    tapNode(undoButton());
    EXPECT_EQ(blockIconInputType[0], puzzle::kNoColour);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(undoButton(), nullptr);
    press(engine::kKeyRedo);
    EXPECT_NE(undoButton(), nullptr);
}

TEST_F(BoardKeysTest, ASolvedBoardTakesNoUndo) {
    rebuildWith({2, 1, "#1"});
    takeSounds();
    press(engine::kKeyColour + 1);
    ASSERT_NE(mainLayer().completionPanel(), nullptr);
    EXPECT_EQ(undoButton(), nullptr);
    EXPECT_FALSE(press(engine::kKeyUndo));
    EXPECT_EQ(blockIconInputType[1], 1);
}

TEST_F(BoardKeysTest, LeavingTheBoardDropsItsHistory) {
    press(engine::kKeyColour + 2);
    ASSERT_TRUE(view_->CanUndo());
    GameScene& again = playLevel(0, 0);
    EXPECT_FALSE(again.CanUndo());
    EXPECT_EQ(undoButton(), nullptr);
}

}  // namespace
}  // namespace boardtest
