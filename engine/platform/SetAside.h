// Moves a file that cannot be used out of the way under a name of its own, so
// that a fresh file can take its place and nothing it held is destroyed.
#pragma once

#include <ctime>
#include <string>

#include "engine/platform/FileOps.h"

namespace engine {

struct SetAsideResult {
    enum class Outcome { NothingThere, Moved, Failed };
    Outcome outcome = Outcome::NothingThere;
    std::string movedTo;  // with Moved: where the file is now
    int error = 0;        // with Failed: errno of the step that failed
};

// Renames the file at `path` (where its links lead, when it is one) to
// "<name>.<tag>" beside it, or when that is taken to "<name>.<tag>-" and the
// local time `now` as YYYYMMDD-HHMMSS, then with "-2", "-3", ... added: never
// over a file that is there already. The new name is made first as an empty
// file, so that no other writer can take it meanwhile, and removed again
// when the rename fails.
SetAsideResult setAside(const std::string& path, const std::string& tag, std::time_t now,
                        FileOps& ops = systemFileOps());

// Sets aside a file that cannot be read as `what` ("a record") under the tag
// "damaged" and says so once. True when a fresh file may take its place
// (nothing was there, or it moved); false when it stays and nothing may be
// saved over it in this run (said too).
bool setAsideUnreadable(const std::string& path, const std::string& what, std::time_t now,
                        FileOps& ops = systemFileOps());

}  // namespace engine
