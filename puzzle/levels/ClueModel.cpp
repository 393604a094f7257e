/*
 * Builds the clue model in two passes over the grid, then supplies the candidates that deduction
 * starts from. The first pass numbers the colour cells that touch a clue; the second links clues
 * and variables in both directions. The second relies on the finished numbering and stored colours
 * of the first.
 */
#include "puzzle/levels/ClueModel.h"

#include <algorithm>

#include "puzzle/BoardRules.h"

namespace levels {

ClueModel BuildClueModel(const puzzle::BoardGrid& grid) {
    ClueModel model;
    const int cells = std::min(puzzle::CellCount(grid), puzzle::kMaxCells);
    std::array<int, puzzle::kMaxCells> variableOfCell{};
    // Variable 0 is real, so cells without a variable need -1 to be told apart from it.
    variableOfCell.fill(-1);
    for (int i = 0; i < cells; ++i) {
        const puzzle::CellMark mark = puzzle::MarkAt(grid, i);
        if (mark.kind != puzzle::CellKind::Colour) {
            continue;
        }
        if (puzzle::CountNeighbours(grid, i, puzzle::CellKind::Clue) == 0) {
            ++model.freeColourCells;
            continue;
        }
        const auto v = static_cast<std::size_t>(model.variableCount++);
        variableOfCell[static_cast<std::size_t>(i)] = static_cast<int>(v);
        model.cellOfVariable[v] = static_cast<std::uint8_t>(i);
        model.solution[v] = static_cast<std::uint8_t>(mark.colour);
    }
    for (int i = 0; i < cells; ++i) {
        if (puzzle::MarkAt(grid, i).kind != puzzle::CellKind::Clue) {
            continue;
        }
        const auto c = static_cast<std::size_t>(model.clueCount++);
        Clue& clue = model.clues[c];
        clue.cell = i;
        puzzle::ForEachNeighbour(grid.width, grid.height, i, [&](int n) {
            const int v = variableOfCell[static_cast<std::size_t>(n)];
            if (v < 0) {
                return;
            }
            const auto vi = static_cast<std::size_t>(v);
            clue.variables[static_cast<std::size_t>(clue.size++)] = static_cast<std::uint8_t>(v);
            // Size and counts grow together: stored colours 0, 2, 2 give size 3 and counts {1, 0,
            // 2, 0}.
            ++clue.counts[model.solution[vi]];
            model.cluesOfVariable[vi][model.clueCountOfVariable[vi]++] =
                static_cast<std::uint8_t>(c);
        });
    }
    return model;
}

Domains OpenDomains(const ClueModel& model) {
    // Entries from variableCount on stay 0, which reads as an empty domain, so loops must stop at
    // variableCount.
    Domains domains{};
    for (int v = 0; v < model.variableCount; ++v) {
        domains[static_cast<std::size_t>(v)] = kAllColours;
    }
    return domains;
}

}  // namespace levels
