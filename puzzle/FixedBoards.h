// The four campaign boards whose routine and place in the campaign are fixed:
// the smallest board, a four-clue board over three cells, the first board of
// stage 1 and the largest board. Everything else in the campaign is produced
// by the level tool around them.
#pragma once

#include <array>

#include "puzzle/BoardRecord.h"
#include "puzzle/BoardRules.h"

namespace puzzle {

struct FixedBoard {
    int stage;
    int level;
    BoardRecord record;
};

inline constexpr std::array<FixedBoard, 4> kFixedBoards = {{
    {0,
     0,
     {HolderId::L1,
      "level20",
      {2, 3,
       "#0"
       ".."
       "#2"}}},
    {0,
     10,
     {HolderId::L3,
      "level05",
      {4, 3,
       ".0#."
       "#1#2"
       "..#."}}},
    {1,
     0,
     {HolderId::L3,
      "level11",
      {6, 6,
       ".....0"
       ".0.1#."
       "..##31"
       "..2.#1"
       "0##.3."
       ".21#.."}}},
    {3,
     11,
     {HolderId::L1,
      "level003",
      {8, 9,
       "...#12.."
       "...2#.#."
       "1#2#300#"
       "1301#2#1"
       "0#00#31."
       "02#303#."
       "#1#1#.1."
       ".0332#0."
       ".#0#1#.."}}},
}};

// Whether the catalogue holds each fixed board at its place, written by its
// own routine.
template <typename Records>
constexpr bool FixedBoardsInPlace(const Records& records, const CampaignTable& table) {
    for (const FixedBoard& fixed : kFixedBoards) {
        const CampaignEntry& entry =
            table[static_cast<std::size_t>(fixed.stage)][static_cast<std::size_t>(fixed.level)];
        if (entry.holder != fixed.record.holder || entry.routine != fixed.record.routine) {
            return false;
        }
        const int at = FindRecord(records, entry.holder, entry.routine);
        if (at < 0 || !SameGrid(records[static_cast<std::size_t>(at)].grid, fixed.record.grid)) {
            return false;
        }
    }
    return true;
}

}  // namespace puzzle
