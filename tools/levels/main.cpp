// pexiro-levels: lists, certifies and generates the game's boards.
//
//   pexiro-levels print                      every board in the print format
//   pexiro-levels check                      rules, solutions, grades, statistics
//   pexiro-levels generate --seed N [--out FILE]
//                                            the campaign catalogue's source
//   pexiro-levels daily YYYY-MM-DD DIFFICULTY [N]
//                                            a board of the day in the print format
//   pexiro-levels check --days FROM TO       certifies the boards of those days
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/daily/CalendarDay.h"
#include "puzzle/levels/BoardListing.h"
#include "puzzle/levels/DailyBoards.h"
#include "tools/levels/CatalogueCheck.h"
#include "tools/levels/CatalogueWriter.h"
#include "tools/levels/DailyCheck.h"

namespace {

constexpr int kUsageError = 2;

int Usage() {
    std::cerr << "usage: pexiro-levels print\n"
                 "       pexiro-levels check\n"
                 "       pexiro-levels generate --seed N [--out FILE]\n"
                 "       pexiro-levels daily YYYY-MM-DD easy|medium|hard|expert [N]\n"
                 "       pexiro-levels check --days FROM TO\n";
    return kUsageError;
}

int Print() {
    for (const levels::ListedBoard& board : levels::ListBoards()) {
        std::cout << levels::PrintedBoard(board);
    }
    return 0;
}

int Check() {
    const auto start = std::chrono::steady_clock::now();
    const levels::CheckResult result = levels::CheckBoards(levels::ListBoards());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::cout << levels::BoardLines(result) << levels::Summary(result);
    std::printf("checked %zu boards (solutions and grades) in %.1f ms\n", result.boards.size(), ms);
    return result.BreakCount() == 0 ? 0 : 1;
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    return std::strtoull(std::string(text).c_str(), nullptr, 10);
}

// Writes through a temporary file and a rename, so a failed write never
// leaves half a catalogue behind.
bool WriteFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int Generate(int argc, char** argv) {
    std::optional<std::uint64_t> seed;
    std::string outPath;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--seed") {
            seed = ParseSeed(argv[i + 1]);
        } else if (flag == "--out") {
            outPath = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (!seed || argc % 2 != 0) {
        return Usage();
    }
    const auto slots = levels::GenerateCampaign(*seed);
    if (!slots) {
        std::cerr << "pexiro-levels: no campaign found for seed " << *seed << "\n";
        return 1;
    }
    const std::string source = levels::CatalogueSource(*slots, *seed);
    if (outPath.empty()) {
        std::cout << source;
        return 0;
    }
    if (!WriteFile(outPath, source)) {
        std::cerr << "pexiro-levels: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

std::optional<int> ParseCount(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos) {
        return std::nullopt;
    }
    return std::atoi(std::string(text).c_str());
}

std::optional<int> ParseDay(std::string_view text) {
    const std::optional<daily::CalendarDate> date = daily::ParseDate(text);
    return date ? std::optional<int>(daily::DayNumber(*date)) : std::nullopt;
}

int Daily(int argc, char** argv) {
    const std::optional<int> day = argc >= 4 ? ParseDay(argv[2]) : std::nullopt;
    const std::optional<levels::Difficulty> difficulty =
        argc >= 4 ? daily::DifficultyNamed(argv[3]) : std::nullopt;
    const std::optional<int> n = argc == 5 ? ParseCount(argv[4]) : std::optional<int>(0);
    if (!day || !difficulty || !n || argc > 5) {
        return Usage();
    }
    const std::optional<levels::DailyBoard> made = levels::MakeDailyBoard(*day, *difficulty, *n);
    if (!made) {
        std::cerr << "pexiro-levels: no board for " << argv[2] << " " << argv[3] << " " << *n
                  << "\n";
        return 1;
    }
    levels::ListedBoard listed;
    listed.stage = static_cast<int>(*difficulty);
    listed.level = *n;
    listed.name = "daily:" + std::string(argv[2]) + ":" + argv[3];
    listed.grid = made->board.Grid();
    std::cout << levels::PrintedBoard(listed);
    return 0;
}

int CheckDays(const char* from, const char* to) {
    const std::optional<int> first = ParseDay(from);
    const std::optional<int> last = ParseDay(to);
    if (!first || !last || *last < *first) {
        return Usage();
    }
    std::string lines;
    const levels::DailyCheckResult result = levels::CheckDailyBoards(*first, *last, lines);
    std::cout << lines;
    for (const std::string& failure : result.failures) {
        std::cout << "FAILED " << failure << "\n";
    }
    std::printf(
        "checked %d boards of the day: %zu failed, slowest %.1f ms, 99th percentile "
        "%.1f ms, at most %d candidates refused\n",
        result.boards, result.failures.size(), result.slowestMs, result.p99Ms,
        result.mostCandidates);
    return result.failures.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "print" && argc == 2) {
        return Print();
    }
    if (command == "check" && argc == 2) {
        return Check();
    }
    if (command == "check" && argc == 5 && std::string_view(argv[2]) == "--days") {
        return CheckDays(argv[3], argv[4]);
    }
    if (command == "daily") {
        return Daily(argc, argv);
    }
    if (command == "generate") {
        return Generate(argc, argv);
    }
    return Usage();
}
