// File operations that behave like the real ones until a chosen step, which
// fails: the open, the n-th write, the sync, the close or the rename.
#pragma once

#include <ostream>
#include <string>

#include "engine/platform/FileOps.h"

namespace pexiro::testing {

enum class FileStep { Open, Write, Sync, Close, Rename };

inline std::ostream& operator<<(std::ostream& out, FileStep step) {
    constexpr const char* kNames[] = {"open", "write", "sync", "close", "rename"};
    return out << kNames[static_cast<int>(step)];
}

class FaultInjectingFileOps final : public engine::FileOps {
  public:
    // `occurrence` counts from 1 (the second write fails with Write, 2).
    FaultInjectingFileOps(FileStep step, int occurrence = 1)
        : step_(step), occurrence_(occurrence) {}

    int openForWriting(const std::string& path) override {
        return fails(FileStep::Open) ? -1 : real().openForWriting(path);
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
    void remove(const std::string& path) override { real().remove(path); }

    // Whether the chosen step was reached (so the failure really happened).
    bool fired() const { return fired_; }

  private:
    static engine::FileOps& real() { return engine::systemFileOps(); }

    bool fails(FileStep step) {
        if (step != step_ || ++seen_ != occurrence_) {
            return false;
        }
        fired_ = true;
        return true;
    }

    FileStep step_;
    int occurrence_;
    int seen_ = 0;
    bool fired_ = false;
};

}  // namespace pexiro::testing
