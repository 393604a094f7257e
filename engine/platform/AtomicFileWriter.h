// Writes a file so that readers only ever see the old contents or the new
// ones: the bytes go to a temporary file of a fresh name beside it
// ("<name>.tmp-" and six random letters, made only if the name is free), which
// is synced to the device and then renamed over the file; then the folder is
// synced, so that after a power loss the rename is not undone. Temporary
// files that an earlier run left beside it are removed first (SaveNames.h).
//
// A symbolic link at the path is saved through: the temporary file goes
// beside the file the link leads to and replaces that file, and the link
// stays. The new file keeps the old one's permissions (a file made afresh
// gets the usual ones). A file whose owner took away its write permission is
// left as it is: nothing is written.
//
// Where the folder takes no new files (its permissions forbid it) but the
// file itself may be written, the file is rewritten in place: the bytes are
// held until commit(), which cuts the file, writes them in one go and syncs
// it. Such a save is not atomic; the files the game keeps there are read
// back whole or in part (PlayerInfo.h, SettingsStore.h).
//
// If any step up to the rename fails, or the writer is dropped before
// commit(), the temporary file is removed and the file is left untouched.
// Each failure is reported once through the diagnostic channel
// (SaveProblems.h), as is a file rewritten in place.
#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/FileOps.h"

namespace engine {

class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(std::string path, FileOps& ops = systemFileOps());
    ~AtomicFileWriter();

    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once any step has failed; later writes are then skipped.
    bool ok() const { return fd_ >= 0 || inPlace_; }
    // Whether the bytes go straight into the file at commit() (its folder
    // takes no new files) rather than through a temporary file.
    bool inPlace() const { return inPlace_; }
    // The file that receives the bytes: the path, or where its links lead.
    const std::string& target() const { return target_; }

    bool write(const void* data, std::size_t size);

    // Syncs and closes the file, renames the temporary file over the target,
    // then syncs the folder. False when a step failed; when only the folder's
    // sync did, the new contents are in place but may not survive a power
    // loss.
    bool commit();

  private:
    void open();
    // The held bytes into the file itself; false (reported) when it fails.
    bool writeInPlace();
    // Reports the step that failed with errno's reason and drops the
    // temporary file.
    void fail(const char* step);
    void abandon();

    std::string target_;
    std::string tempPath_;      // empty while writing in place
    std::string inPlaceBytes_;  // what commit() writes in place
    std::string refusal_;       // why the folder took no temporary file
    FileOps& ops_;
    int fd_ = -1;
    bool inPlace_ = false;
};

}  // namespace engine
