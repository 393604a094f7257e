// Loading boards into the board globals through the level script.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "puzzle/Board.h"
#include "puzzle/BoardRecord.h"
#include "puzzle/Catalogue.h"
#include "puzzle/LevelScript.h"
#include "puzzle/Palette.h"

namespace {

using puzzle::kMaxCells;

bool AllEntriesEmpty(const std::int32_t* values) {
    return std::all_of(values, values + kMaxCells, [](std::int32_t v) { return v == -1; });
}

// The board globals as grid notation (for W x H up to the arrays' size).
std::string LoadedCells() {
    std::string cells;
    for (int i = 0; i < std::min(block_horizontalNo * block_verticalNo, kMaxCells); ++i) {
        if (blockType[i] == puzzle::kClueCell) {
            cells += '#';
        } else if (blockType[i] == puzzle::kColourCell) {
            cells += static_cast<char>('0' + blockIconInsertType[i]);
        } else {
            cells += '.';
        }
    }
    return cells;
}

void Load(int stage, int level) {
    LevelScript::Share()->initWhichLevel(stage, level);
}

TEST(LevelScript, ShareAlwaysGivesTheSameInstance) {
    EXPECT_EQ(LevelScript::Share(), LevelScript::Share());
}

TEST(LevelScript, SmallestBoardLoadsExactly) {
    Load(0, 0);
    EXPECT_EQ(block_horizontalNo, 2);
    EXPECT_EQ(block_verticalNo, 3);
    for (int i = 0; i < kMaxCells; ++i) {
        const int kind = i == 0 || i == 4 ? 2 : i == 1 || i == 5 ? 1 : -1;
        const int colour = i == 1 ? 0 : i == 5 ? 2 : -1;
        EXPECT_EQ(blockType[i], kind) << "cell " << i;
        EXPECT_EQ(blockIconInsertType[i], colour) << "cell " << i;
    }
    EXPECT_TRUE(AllEntriesEmpty(blockIconInputType));
}

TEST(LevelScript, EveryCampaignLevelLoadsItsTableEntrysBoard) {
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            Load(stage, level);
            const puzzle::BoardRecord* record = puzzle::CampaignBoard(stage, level);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(block_horizontalNo, record->grid.width);
            EXPECT_EQ(block_verticalNo, record->grid.height);
            EXPECT_EQ(LoadedCells(), record->grid.cells) << stage << "/" << level;
            const int cells = record->grid.width * record->grid.height;
            EXPECT_TRUE(std::all_of(blockType + cells, blockType + kMaxCells,
                                    [](std::int32_t v) { return v == -1; }));
        }
    }
}

TEST(LevelScript, LoadClearsThePlayersColours) {
    Load(1, 7);
    std::fill(std::begin(blockIconInputType), std::end(blockIconInputType), 2);
    Load(1, 7);
    EXPECT_TRUE(AllEntriesEmpty(blockIconInputType));
}

TEST(LevelScript, SmallBoardAfterTheLargestLeavesNoTrace) {
    Load(3, 11);
    ASSERT_EQ(block_horizontalNo * block_verticalNo, 72);
    Load(0, 0);
    for (int i = 6; i < kMaxCells; ++i) {
        EXPECT_EQ(blockType[i], -1) << i;
        EXPECT_EQ(blockIconInsertType[i], -1) << i;
    }
}

TEST(LevelScript, ChangeLevelAloneDoesNotReset) {
    Load(3, 11);  // row 0 "...#12..", row 1 "...2#.#."
    LevelScript::Share()->changeLevel(0, 0);
    EXPECT_EQ(block_horizontalNo, 2);
    EXPECT_EQ(blockType[1], puzzle::kColourCell);
    EXPECT_EQ(blockIconInsertType[1], 0);
    // Cells the small board leaves out keep what the large board wrote.
    EXPECT_EQ(blockType[3], puzzle::kClueCell);
    EXPECT_EQ(blockType[11], puzzle::kColourCell);
    EXPECT_EQ(blockIconInsertType[11], 2);
}

struct TutorialCase {
    int stage;
    int level;
    int tutorial;
};

class TutorialLoad : public testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialLoad, TutorialLevelsIgnoreTheStage) {
    const TutorialCase& c = GetParam();
    Load(3, 20);  // something else first
    Load(c.stage, c.level);
    const puzzle::BoardGrid* grid = puzzle::TutorialBoard(c.tutorial);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(block_horizontalNo, grid->width);
    EXPECT_EQ(block_verticalNo, grid->height);
    EXPECT_EQ(LoadedCells(), grid->cells);
}

INSTANTIATE_TEST_SUITE_P(AnyStage, TutorialLoad,
                         testing::Values(TutorialCase{0, -1, 1}, TutorialCase{3, -1, 1},
                                         TutorialCase{-7, -2, 2}, TutorialCase{2, -3, 3},
                                         TutorialCase{0, -4, 4}, TutorialCase{9, -4, 4},
                                         TutorialCase{4, -5, 4}, TutorialCase{1, -5, 5}));

TEST(LevelScript, TutorialRoutinesWriteTheirBoards) {
    using Routine = void (LevelScript::*)();
    const Routine routines[] = {&LevelScript::tutorial1, &LevelScript::tutorial2,
                                &LevelScript::tutorial3, &LevelScript::tutorial4,
                                &LevelScript::tutorial5};
    for (int n = 1; n <= 5; ++n) {
        puzzle::ClearBoardCells();
        (LevelScript::Share()->*routines[n - 1])();
        EXPECT_EQ(LoadedCells(), puzzle::TutorialBoard(n)->cells) << "tutorial" << n;
    }
}

struct OutOfRange {
    int stage;
    int level;
};

class OutOfRangeLoad : public testing::TestWithParam<OutOfRange> {};

TEST_P(OutOfRangeLoad, LeavesAnEmptyBoardUnderThePreviousSize) {
    Load(3, 11);
    std::fill(std::begin(blockIconInputType), std::end(blockIconInputType), 1);
    Load(GetParam().stage, GetParam().level);
    EXPECT_EQ(block_horizontalNo, 8);
    EXPECT_EQ(block_verticalNo, 9);
    EXPECT_TRUE(AllEntriesEmpty(blockType));
    EXPECT_TRUE(AllEntriesEmpty(blockIconInsertType));
    EXPECT_TRUE(AllEntriesEmpty(blockIconInputType));
}

INSTANTIATE_TEST_SUITE_P(Addresses, OutOfRangeLoad,
                         testing::Values(OutOfRange{4, 0}, OutOfRange{0, 50}, OutOfRange{-1, 0},
                                         OutOfRange{0, -6}, OutOfRange{3, 1000},
                                         OutOfRange{-2147483647 - 1, 5}));

struct LoadLine {
    int stage;
    int level;
    const char* printed;
};

class LoadLinePrinted : public testing::TestWithParam<LoadLine> {};

TEST_P(LoadLinePrinted, OneLineWithTheLevelNumberOnly) {
    testing::internal::CaptureStdout();
    Load(GetParam().stage, GetParam().level);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadLinePrinted,
    testing::Values(LoadLine{0, 0, "_level:0\n"}, LoadLine{2, 17, "_level:17\n"},
                    LoadLine{3, -1, "_level:-1\n"}, LoadLine{1, -5, "_level:-5\n"},
                    LoadLine{9, 0, "_level:0\n"}, LoadLine{0, 50, "_level:50\n"},
                    LoadLine{0, -9, "_level:-9\n"}));

TEST(LevelScript, StageNamesAndPalette) {
    EXPECT_STREQ(stageName[0], "Level1");
    EXPECT_STREQ(stageName[1], "Level2");
    EXPECT_STREQ(stageName[2], "Level3");
    EXPECT_STREQ(stageName[3], "Level4");
    const PaletteColor expected[4] = {
        {255, 198, 62}, {220, 101, 83}, {126, 142, 213}, {152, 220, 85}};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(gamecolors[c].r, expected[c].r) << c;
        EXPECT_EQ(gamecolors[c].g, expected[c].g) << c;
        EXPECT_EQ(gamecolors[c].b, expected[c].b) << c;
    }
}

}  // namespace
