// The player's record: the stage and level in play, the colour scheme, the
// hint stock and which of the 200 campaign levels are solved. One instance
// per process, reached through share().
//
// The saved fields are kept in "pexiro.dat" in the writable folder, 228 bytes
// with no header: reservedHead (12), hintCount (int32, little-endian),
// reservedMid (8), reservedFlags (4), levelSolved (4 x 50, one byte per level,
// stage-major). Saving goes through AtomicFileWriter: a temporary file beside
// it renamed over the old one, so an interrupted save never leaves a damaged
// record (a link is saved through; a read-only file is left alone; in a
// folder that takes no new files the file is rewritten in place, and a save
// cut short there still reads back as far as it got). A file that cannot be
// read as a record is set aside as "pexiro.dat.damaged" (a later one as
// "pexiro.dat.damaged-<time>", none ever replaced) before a fresh one takes
// its place, so nothing the player had is destroyed; when it cannot be moved,
// the run saves nothing over it. docs/saves.md tells the whole story.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/platform/FileOps.h"

class PlayerInfo {
  public:
    static constexpr int kStageCount = 4;
    static constexpr int kLevelsPerStage = 50;
    static constexpr const char* kFileName = "pexiro.dat";
    // The first unreadable file's name aside; later ones get the time too.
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
    // whole before a short one are kept, and the solved marks that arrived
    // of a file cut short among them.
    bool Load();
    // Moves the progress file, after a failed Load(), aside under the first
    // free damaged file's name (engine/platform/SetAside.h) and says where.
    // True when it is out of the way or there is none; false when it cannot
    // be moved: then it stays, and no Save() of this record replaces it.
    bool SetAsideUnreadableFile(engine::FileOps& ops = engine::systemFileOps());
    // Writes the progress file; a failure leaves the previous file and is
    // reported once per cause (engine/platform/SaveProblems.h).
    void Save() const;
    // The same through the given file operations (tests inject failures).
    void Save(engine::FileOps& ops) const;

    // The first unsolved level of stage 0..3 (50 when all are solved), or
    // for -1 the sum over the four stages.
    int GetLastLevel(int stage) const;
    // The text colour of the current scheme.
    engine::Color3B GetFontColor() const;

  private:
    bool keepsUnreadableFile_ = false;  // SetAsideUnreadableFile() could not move it
};
