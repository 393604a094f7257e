// File operations that behave like the real ones until a chosen step, which
// fails with a chosen errno (EIO unless told): making a new file, opening one
// in place, the n-th write, the sync, the close, the rename or the folder's
// sync. They also record the steps reached and the folders synced.
#pragma once

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/FileOps.h"

namespace pexiro::testing {

enum class FileStep { Open, OpenInPlace, Write, Sync, Close, Rename, SyncFolder };

inline std::ostream& operator<<(std::ostream& out, FileStep step) {
    constexpr const char* kNames[] = {"open",  "openInPlace", "write",     "sync",
                                      "close", "rename",      "syncFolder"};
    return out << kNames[static_cast<int>(step)];
}

class FaultInjectingFileOps final : public engine::FileOps {
  public:
    // `occurrence` counts from 1 (the second write fails with Write, 2).
    FaultInjectingFileOps(FileStep step, int occurrence = 1, int error = EIO)
        : step_(step), occurrence_(occurrence), error_(error) {}
    // Fails nothing; only records.
    FaultInjectingFileOps() : FaultInjectingFileOps(FileStep::Open, 0) {}

    int createNew(const std::string& path) override {
        if (refusesNewFiles_) {
            steps_.push_back(FileStep::Open);
            errno = EACCES;
            return -1;
        }
        return fails(FileStep::Open) ? -1 : real().createNew(path);
    }
    int openExisting(const std::string& path) override {
        return fails(FileStep::OpenInPlace) ? -1 : real().openExisting(path);
    }
    bool write(int fd, const void* data, std::size_t size) override {
        // A failing write may have written part of its bytes: do half.
        if (fails(FileStep::Write)) {
            real().write(fd, data, size / 2);
            return false;
        }
        return real().write(fd, data, size);
    }
    bool sync(int fd) override { return !fails(FileStep::Sync) && real().sync(fd); }
    bool close(int fd) override {
        const bool closed = real().close(fd);
        return !fails(FileStep::Close) && closed;
    }
    bool rename(const std::string& from, const std::string& to) override {
        return !fails(FileStep::Rename) && real().rename(from, to);
    }
    bool syncFolder(const std::string& folder) override {
        syncedFolders_.push_back(folder);
        return !fails(FileStep::SyncFolder) && real().syncFolder(folder);
    }
    void remove(const std::string& path) override { real().remove(path); }
    std::optional<unsigned> permissions(const std::string& path) override {
        return real().permissions(path);
    }
    void setPermissions(int fd, unsigned permissions) override {
        real().setPermissions(fd, permissions);
    }

    // From now on no new file can be made, with EACCES, as in a folder
    // without write permission; besides the chosen step's failure.
    void refuseNewFiles() { refusesNewFiles_ = true; }

    // Whether the chosen step was reached (so the failure really happened).
    bool fired() const { return fired_; }
    // Every step reached, in order, the failing one included.
    const std::vector<FileStep>& steps() const { return steps_; }
    const std::vector<std::string>& syncedFolders() const { return syncedFolders_; }

  private:
    static engine::FileOps& real() { return engine::systemFileOps(); }

    bool fails(FileStep step) {
        steps_.push_back(step);
        if (step != step_ || ++seen_ != occurrence_) {
            return false;
        }
        fired_ = true;
        errno = error_;
        return true;
    }

    FileStep step_;
    int occurrence_;
    int error_;
    int seen_ = 0;
    bool fired_ = false;
    bool refusesNewFiles_ = false;
    std::vector<FileStep> steps_;
    std::vector<std::string> syncedFolders_;
};

}  // namespace pexiro::testing
