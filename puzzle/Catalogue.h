// Read access to the stored boards: the 200 campaign routines holder by
// holder, the campaign table (which routine each stage and level plays) and
// the five tutorial boards.
#pragma once

#include <span>

#include "puzzle/BoardRecord.h"

namespace puzzle {

// All campaign routines, grouped by holder in holder order.
std::span<const BoardRecord> CampaignRecords();

// The routines of one holder, in stored order.
std::span<const BoardRecord> HolderRoutines(HolderId holder);

// The table entry of stage 0..3, level 0..49; null for any other address.
const CampaignEntry* CampaignEntryAt(int stage, int level);

// The routine that stage 0..3, level 0..49 plays; null for any other address.
const BoardRecord* CampaignBoard(int stage, int level);

// Tutorial board 1..5; null for any other number.
const BoardGrid* TutorialBoard(int number);

}  // namespace puzzle
