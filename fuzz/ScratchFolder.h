// The scratch folder of the targets that go through real files: one TempDir
// per process, removed at exit. scripts/fuzz.sh points TMPDIR at /dev/shm,
// where the sync of every save costs nothing.
#pragma once

#include "fuzz/FuzzCheck.h"
#include "tests/engine/platform/TempDir.h"

namespace pexiro::fuzz {

// Made on first use; without it no input could be tried, so that stops the run.
inline const pexiro::testing::TempDir& scratchFolder() {
    static const pexiro::testing::TempDir folder;
    check(!folder.path().empty(), "a scratch folder can be made");
    return folder;
}

}  // namespace pexiro::fuzz
