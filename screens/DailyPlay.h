// The board of the day in play, and the player's record of them: which day,
// difficulty and number the board on screen is, when it was opened, and the
// boards-of-the-day file (services/DailyRecordFile.h), loaded once a run and
// saved after each solve. The campaign's record is never touched from here.
#pragma once

#include <cstdint>

#include "puzzle/daily/DailyRecord.h"
#include "puzzle/daily/Difficulty.h"
#include "puzzle/levels/BoardGenerator.h"

namespace daily_play {

struct Session {
    bool active = false;  // a board of the day is on screen (or being made)
    int day = 0;          // its calendar day number
    daily::Difficulty difficulty = daily::Difficulty::Easy;
    int n = 0;  // 0: the board of the day; 1, 2, ...: "another board"
    levels::GeneratedBoard board;
    std::int64_t openedAt = 0;  // clock seconds when the board was shown
};

Session& Current();

// The player's local calendar day by the director's clock (the headless
// program's --epoch fixes it).
int Today();

// The record as the file holds it, read at the first call of the run.
const daily::DailyRecord& Record();
// Reads the file now (the game's start).
void LoadRecord();
// The session's board solved now: its time kept, the file saved. Returns the
// seconds it took (at least 1).
int RecordSolve();

// What the run holds: no session, the record read again when next asked for.
void Forget();

}  // namespace daily_play
