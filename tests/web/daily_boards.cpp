// Prints the boards of the day named on the command line, as the level
// tool's `daily` command prints them: the browser build's generator, run by
// node, for daily.test.mjs to compare with tests/daily/golden_boards.txt.
//   daily_boards DATE DIFFICULTY N [DATE DIFFICULTY N ...]
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/DailyBoards.h"

int main(int argc, char** argv) {
    for (int i = 1; i + 2 < argc; i += 3) {
        const std::optional<daily::CalendarDate> date = daily::ParseDate(argv[i]);
        const std::optional<daily::Difficulty> difficulty = daily::DifficultyNamed(argv[i + 1]);
        const int n = std::atoi(argv[i + 2]);
        if (!date || !difficulty) {
            std::fprintf(stderr, "not a day and a difficulty: %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
        const std::optional<levels::DailyBoard> made =
            levels::MakeDailyBoard(daily::DayNumber(*date), *difficulty, n);
        if (!made) {
            std::fprintf(stderr, "no board for %s %s %d\n", argv[i], argv[i + 1], n);
            return 1;
        }
        levels::ListedBoard listed;
        listed.stage = static_cast<int>(*difficulty);
        listed.level = n;
        listed.name = "daily:" + std::string(argv[i]) + ":" + argv[i + 1];
        listed.grid = made->board.Grid();
        std::fputs(levels::PrintedBoard(listed).c_str(), stdout);
    }
    return 0;
}
