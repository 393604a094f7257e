#include "tools/levels/CatalogueCheck.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>

#include "puzzle/Catalogue.h"
#include "puzzle/FixedBoards.h"
#include "puzzle/levels/CampaignGenerator.h"
#include "puzzle/levels/ClueModel.h"
#include "puzzle/levels/Solver.h"

namespace levels {
namespace {

bool IsBoardRule(puzzle::RuleBreak rule) {
    using puzzle::RuleBreak;
    return rule == RuleBreak::SizeOutOfRange || rule == RuleBreak::GridLengthMismatch ||
           rule == RuleBreak::UnknownMark || rule == RuleBreak::ClueWithoutColourCell ||
           rule == RuleBreak::ColourCellWithoutClue || rule == RuleBreak::StageRangeBreak ||
           rule == RuleBreak::DuplicateBoard;
}

int DistinctColours(const puzzle::BoardGrid& grid) {
    std::set<char> colours;
    for (const char mark : grid.cells) {
        if (puzzle::ReadMark(mark).kind == puzzle::CellKind::Colour) {
            colours.insert(mark);
        }
    }
    return static_cast<int>(colours.size());
}

BoardReport CheckOne(const ListedBoard& board) {
    BoardReport report;
    report.board = board;
    bool readable = true;
    puzzle::CheckGrid(board.grid, board.freeCells, [&](puzzle::RuleBreak rule) {
        report.breaks.emplace_back(puzzle::RuleBreakText(rule));
        readable = readable && rule != puzzle::RuleBreak::SizeOutOfRange &&
                   rule != puzzle::RuleBreak::GridLengthMismatch;
    });
    if (!board.tutorial && readable && !puzzle::FitsStage(board.grid, board.stage)) {
        report.breaks.emplace_back(puzzle::RuleBreakText(puzzle::RuleBreak::StageRangeBreak));
    }
    if (!readable) {
        return report;
    }
    report.tally = puzzle::TallyCells(board.grid);
    report.distinctColours = DistinctColours(board.grid);
    const ClueModel model = BuildClueModel(board.grid);
    report.freeColourCells = model.freeColourCells;
    const SolveResult solved = CountSolutions(model, 2);
    report.solutions = solved.count;
    report.grading = GradeBoard(model);
    if (solved.count == 0) {
        report.breaks.emplace_back(
            "solver found no colouring, though the stored one meets every clue");
    }
    const bool generated = !board.tutorial && !board.fixed;
    if (generated && solved.count > 1) {
        report.breaks.emplace_back("generated board has more than one solution");
    }
    if (generated && report.grading.grade > 2) {
        report.breaks.emplace_back("generated board needs search");
    }
    return report;
}

puzzle::CampaignTable CurrentTable() {
    puzzle::CampaignTable table{};
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            table[static_cast<std::size_t>(stage)][static_cast<std::size_t>(level)] =
                *puzzle::CampaignEntryAt(stage, level);
        }
    }
    return table;
}

std::vector<std::string> CatalogueBreaks() {
    std::vector<std::string> breaks;
    const puzzle::CampaignTable table = CurrentTable();
    const std::span<const puzzle::BoardRecord> records = puzzle::CampaignRecords();
    puzzle::CheckCatalogue(records, table, [&](puzzle::RuleBreakAt found) {
        if (!IsBoardRule(found.rule)) {
            breaks.push_back(std::string(puzzle::RuleBreakText(found.rule)) + " (at " +
                             std::to_string(found.where) + ")");
        }
    });
    if (!puzzle::FixedBoardsInPlace(records, table)) {
        breaks.emplace_back("a fixed board is missing from its place or was changed");
    }
    return breaks;
}

// Two campaign boards that are the same up to turning, mirroring and
// renaming colours.
void MarkLookAlikes(std::vector<BoardReport>& reports) {
    std::map<std::string, std::string> seen;
    for (BoardReport& report : reports) {
        if (report.board.tutorial || !report.breaks.empty()) {
            continue;
        }
        const std::string canonical = CanonicalBoard(report.board.grid);
        const auto [at, fresh] = seen.emplace(canonical, report.board.name);
        if (!fresh) {
            report.breaks.push_back("same board as " + at->second);
        }
    }
}

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    std::array<char, 256> line{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(line.data(), line.size(), format, args);
    va_end(args);
    return line.data();
}

double Median(std::vector<int> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

std::vector<const BoardReport*> Campaign(const CheckResult& result) {
    std::vector<const BoardReport*> campaign;
    for (const BoardReport& report : result.boards) {
        if (!report.board.tutorial) {
            campaign.push_back(&report);
        }
    }
    return campaign;
}

double MeanColours(const std::vector<const BoardReport*>& campaign, int stage, int from, int to) {
    int sum = 0;
    int count = 0;
    for (const BoardReport* r : campaign) {
        if (r->board.stage == stage && r->board.level >= from && r->board.level <= to) {
            sum += r->tally.colours;
            ++count;
        }
    }
    return count > 0 ? static_cast<double>(sum) / count : 0.0;
}

std::string MostFrequentSizes(const std::vector<const BoardReport*>& campaign) {
    std::map<std::pair<int, int>, int> counts;
    for (const BoardReport* r : campaign) {
        ++counts[{r->board.grid.width, r->board.grid.height}];
    }
    std::vector<std::pair<int, std::pair<int, int>>> ranked;
    for (const auto& [size, count] : counts) {
        ranked.push_back({count, size});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string out;
    for (std::size_t i = 0; i < std::min<std::size_t>(5, ranked.size()); ++i) {
        out += (i > 0 ? ", " : "") +
               Format("%dx%d %d", ranked[i].second.first, ranked[i].second.second, ranked[i].first);
    }
    return out;
}

// Per stage and block of ten levels: mean colour cells, mean rounds and how
// many boards needed pair reasoning, to show difficulty rising.
std::string DifficultyTable(const std::vector<const BoardReport*>& campaign) {
    std::string out =
        "difficulty by level (mean colour cells / mean rounds / boards needing pairs)\n";
    out += "  stage   levels 0-9      10-19          20-29          30-39          40-49\n";
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        out += Format("  %d    ", stage);
        for (int block = 0; block < 5; ++block) {
            int colours = 0;
            int rounds = 0;
            int pairs = 0;
            int count = 0;
            for (const BoardReport* r : campaign) {
                if (r->board.stage == stage && r->board.level / 10 == block) {
                    colours += r->tally.colours;
                    rounds += r->grading.rounds;
                    pairs += r->grading.grade == 2 ? 1 : 0;
                    ++count;
                }
            }
            const double n = std::max(count, 1);
            out += Format("  %5.1f/%4.1f/%-2d", colours / n, rounds / n, pairs);
        }
        out += "\n";
    }
    return out;
}

}  // namespace

int CheckResult::BreakCount() const {
    int count = static_cast<int>(catalogueBreaks.size());
    for (const BoardReport& report : boards) {
        count += static_cast<int>(report.breaks.size());
    }
    return count;
}

CheckResult CheckBoards(const std::vector<ListedBoard>& boards) {
    CheckResult result;
    for (const ListedBoard& board : boards) {
        result.boards.push_back(CheckOne(board));
    }
    MarkLookAlikes(result.boards);
    result.catalogueBreaks = CatalogueBreaks();
    return result;
}

std::string BoardLines(const CheckResult& result) {
    std::string out;
    for (const BoardReport& r : result.boards) {
        const ListedBoard& b = r.board;
        out += Format(
            "%s %3d %-24s %dx%d clues %2d colours %2d solutions %d grade %d rounds %2d "
            "pairs %d\n",
            b.tutorial ? "t" : std::to_string(b.stage).c_str(), b.level, b.name.c_str(),
            b.grid.width, b.grid.height, r.tally.clues, r.tally.colours, r.solutions,
            r.grading.grade, r.grading.rounds, r.grading.pairRounds);
        for (const std::string& why : r.breaks) {
            out += "  BREAK: " + why + "\n";
        }
    }
    for (const std::string& why : result.catalogueBreaks) {
        out += "BREAK: " + why + "\n";
    }
    return out;
}

std::string Summary(const CheckResult& result) {
    const std::vector<const BoardReport*> campaign = Campaign(result);
    std::vector<int> clues;
    std::vector<int> colours;
    std::array<int, 5> byColours{};  // boards using 0..4 colours
    std::array<int, 4> byGrade{};
    int several = 0;
    for (const BoardReport* r : campaign) {
        clues.push_back(r->tally.clues);
        colours.push_back(r->tally.colours);
        ++byColours[static_cast<std::size_t>(std::clamp(r->distinctColours, 0, 4))];
        ++byGrade[static_cast<std::size_t>(std::clamp(r->grading.grade, 1, 3))];
        several += r->solutions > 1 ? 1 : 0;
    }
    std::string out =
        Format("summary of %zu boards (%zu campaign)          ours            original\n",
               result.boards.size(), campaign.size());
    out += Format("  rule breaks                         %-15d -\n", result.BreakCount());
    out += "  most frequent sizes                 " + MostFrequentSizes(campaign) + "\n";
    out +=
        "                                      (original: 7x7 32, 8x8 19, 5x5 19, 6x6 19, 8x9 "
        "15)\n";
    out += Format("  median clue cells                   %-15.1f 11\n", Median(clues));
    out += Format("  median colour cells                 %-15.1f 17\n", Median(colours));
    out += Format("  stage 0 levels 0-9 mean colours     %-15.1f 3.4\n",
                  MeanColours(campaign, 0, 0, 9));
    out += Format("  stage 0 levels 40-49 mean colours   %-15.1f 12.2\n",
                  MeanColours(campaign, 0, 40, 49));
    out += Format("  boards with 4 / 3 / 2 colours       %-15s 189 / 8 / 3\n",
                  Format("%d / %d / %d", byColours[4], byColours[3], byColours[2]).c_str());
    out += Format("  more than one solution              %-15d 65\n", several);
    out += Format("  grade 1 / 2 / 3                     %-15s -\n",
                  Format("%d / %d / %d", byGrade[1], byGrade[2], byGrade[3]).c_str());
    out += DifficultyTable(campaign);
    return out;
}

}  // namespace levels
