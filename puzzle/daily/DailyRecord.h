// The file of the boards of the day ("pexiro-daily.txt" beside the progress
// file): for each difficulty, the player's progress (DailyProgress.h). Text,
// versioned by its first line:
//
//   pexiro-daily 1
//   easy 20820 3 95 7          difficulty, last day solved ("-": never),
//   medium - 0 0 0             streak, best seconds (0: none), boards solved
//   hard ...
//   expert ...
//
// A file that is not exactly so (another version included, numbers written
// otherwise than the writer writes them) is
// damaged: nothing of it is taken, so the caller can set it aside whole.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "puzzle/daily/DailyProgress.h"
#include "puzzle/daily/Difficulty.h"

namespace daily {

struct DailyRecord {
    std::array<DailyProgress, kDifficultyCount> progress{};

    friend bool operator==(const DailyRecord&, const DailyRecord&) = default;
};

std::string EncodeDailyRecord(const DailyRecord& record);

// Nothing when the text is damaged. CR LF line ends read as LF.
std::optional<DailyRecord> DecodeDailyRecord(std::string_view text);

}  // namespace daily
