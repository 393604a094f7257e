// Boards of the day: the stored golden boards are what the generator makes
// for their day, difficulty and number, every board made is certified, and
// the difficulty names read back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/DailyBoards.h"
#include "tests/support/NamedCase.h"

namespace levels {
namespace {

using test_support::PrintTo;

struct GoldenBoard {
    std::string name;  // "daily:DATE:DIFFICULTY N"
    std::string date;
    std::string difficulty;
    int n = 0;
    std::string printed;  // header and rows, as the tool prints them
};

// The boards of tests/daily/golden_boards.txt, each with its header's inputs.
std::vector<GoldenBoard> StoredGoldenBoards() {
    std::ifstream in(PEXIRO_GOLDEN_BOARDS);
    std::vector<GoldenBoard> boards;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("board ", 0) == 0) {
            std::istringstream header(line);
            std::string word, stage, name;
            GoldenBoard board;
            header >> word >> stage >> board.n >> name;
            board.date = name.substr(6, 10);
            board.difficulty = name.substr(17);
            board.name = name + " " + std::to_string(board.n);
            boards.push_back(board);
        }
        // "#" starts a comment only above the first board: rows start with it too.
        if (!boards.empty() && !line.empty()) {
            boards.back().printed += line + "\n";
        }
    }
    return boards;
}

class GoldenBoards : public ::testing::TestWithParam<GoldenBoard> {};

TEST_P(GoldenBoards, AreWhatTheGeneratorMakes) {
    const GoldenBoard& golden = GetParam();
    const std::optional<daily::CalendarDate> date = daily::ParseDate(golden.date);
    const std::optional<Difficulty> difficulty = daily::DifficultyNamed(golden.difficulty);
    ASSERT_TRUE(date && difficulty);
    const std::optional<DailyBoard> made =
        MakeDailyBoard(daily::DayNumber(*date), *difficulty, golden.n);
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(Certified(made->board, *difficulty));
    ListedBoard listed;
    listed.stage = static_cast<int>(*difficulty);
    listed.level = golden.n;
    listed.name = "daily:" + golden.date + ":" + golden.difficulty;
    listed.grid = made->board.Grid();
    EXPECT_EQ(PrintedBoard(listed), golden.printed);
}

INSTANTIATE_TEST_SUITE_P(Daily, GoldenBoards, ::testing::ValuesIn(StoredGoldenBoards()),
                         test_support::CaseName{});

TEST(DailyBoards, TenAreStored) {
    EXPECT_EQ(StoredGoldenBoards().size(), 10u);
}

TEST(DailyBoards, DifferForEachNumberDayAndDifficulty) {
    const int day = daily::DayNumber({2027, 1, 2});
    const auto cells = [](int d, Difficulty difficulty, int n) {
        return MakeDailyBoard(d, difficulty, n)->board.cells;
    };
    EXPECT_NE(cells(day, Difficulty::Easy, 0), cells(day, Difficulty::Easy, 1));
    EXPECT_NE(cells(day, Difficulty::Easy, 0), cells(day + 1, Difficulty::Easy, 0));
    EXPECT_NE(cells(day, Difficulty::Hard, 0), cells(day, Difficulty::Expert, 0));
}

TEST(DailyBoards, DifficultiesReadBackByName) {
    for (int d = 0; d < daily::kDifficultyCount; ++d) {
        EXPECT_EQ(daily::DifficultyNamed(daily::kDifficultyNames[static_cast<std::size_t>(d)]),
                  static_cast<Difficulty>(d));
    }
    EXPECT_FALSE(daily::DifficultyNamed("Easy").has_value());
    EXPECT_FALSE(daily::DifficultyNamed("").has_value());
}

}  // namespace
}  // namespace levels
