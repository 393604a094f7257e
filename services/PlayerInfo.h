// The player's record: the stage and level in play, the colour scheme, the
// hint stock and which of the 200 campaign levels are solved. One instance
// per process, reached through share().
//
// The saved fields are kept in "pexiro.dat" in the writable folder, 228 bytes
// with no header: reservedHead (12), hintCount (int32, little-endian),
// reservedMid (8), reservedFlags (4), levelSolved (4 x 50, one byte per level,
// stage-major). Saving writes a temporary file beside it and renames it over
// the old one, so an interrupted save never leaves a damaged record. A file
// that cannot be read as a record is set aside as "pexiro.dat.damaged" before
// a fresh one takes its place, so nothing the player had is destroyed.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/platform/FileOps.h"

class PlayerInfo {
  public:
    static constexpr int kStageCount = 4;
    static constexpr int kLevelsPerStage = 50;
    static constexpr const char* kFileName = "pexiro.dat";
    static constexpr const char* kDamagedFileName = "pexiro.dat.damaged";

    std::int32_t curLevel = 0;
    std::int32_t curStage = 0;
    bool nightMode = false;
    std::uint8_t reservedHead[12] = {};
    std::int32_t hintCount = 0;
    std::uint8_t reservedMid[8] = {};
    std::uint8_t reservedFlags[4] = {1, 1, 1, 1};
    std::uint8_t levelSolved[kStageCount][kLevelsPerStage] = {};

    // Creates the singleton unless it exists already; always true.
    static bool Create();
    // Deletes the singleton (a new run starts without one).
    static void Forget();
    // The singleton, or null before Create().
    static PlayerInfo* share();

    // Reads the progress file; true when all 228 bytes arrived. Chunks read
    // whole before a short one are kept.
    bool Load();
    // Renames the progress file, after a failed Load(), to the damaged
    // file's name, replacing an older one; quietly nothing when there is no
    // file or it cannot be renamed.
    void SetAsideUnreadableFile() const;
    // Writes the progress file; failures leave the previous file and are
    // not reported.
    void Save() const;
    // The same through the given file operations (tests inject failures).
    void Save(engine::FileOps& ops) const;

    // The first unsolved level of stage 0..3 (50 when all are solved), or
    // for -1 the sum over the four stages.
    int GetLastLevel(int stage) const;
    // The text colour of the current scheme.
    engine::Color3B GetFontColor() const;
};
