// Writes a file so that readers only ever see the old contents or the new
// ones: the bytes go to "<path>.tmp" in the same folder, which is synced to
// the device and then renamed over `path`; then the folder is synced, so that
// after a power loss the rename is not undone. The new file keeps the old
// one's permissions (a file made afresh gets the usual ones). If any step up
// to the rename fails, or the writer is dropped before commit(), the
// temporary file is removed and `path` is left untouched.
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
    bool ok() const { return fd_ >= 0; }

    bool write(const void* data, std::size_t size);

    // Syncs, closes and renames the temporary file over the target, then
    // syncs the folder. False when a step failed; when only the folder's sync
    // did, the new contents are in place but may not survive a power loss.
    bool commit();

  private:
    void abandon();

    std::string path_;
    std::string tempPath_;
    FileOps& ops_;
    int fd_ = -1;
};

}  // namespace engine
