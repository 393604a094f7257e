// Reads the entries of a resource archive on a worker thread as soon as the
// archive is set, so that the first read of each entry finds it decrypted
// and inflated. Each AES entry costs a key derivation (a couple of
// milliseconds) and its decryption; the game reads its strings and sprite
// sheet in the one frame that ends the splash, and the read-ahead does that
// work while the splash is still showing.
//
// The worker opens the archive again, through a file stream of its own (a
// libzip archive is not shared between threads), and reads the planned
// entries in archive order: file entries of at most `Limits::entryBytes`, in
// all at most `Limits::totalBytes`.
// take() hands out an entry the worker has read (once: callers keep what they
// load, pictures, sounds, strings), waits for the one it is reading, and
// leaves one it has not reached to the caller, which reads it itself as fast
// as without the read-ahead; the worker then skips it. An entry the worker
// could not read is not there either, and the caller's own read reports why.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ResourceArchive.h"

namespace engine {

class ArchiveReadAhead {
  public:
    struct Limits {
        std::uint64_t entryBytes = std::uint64_t{4} << 20;
        std::uint64_t totalBytes = std::uint64_t{16} << 20;
    };

    // Starts reading `entries` of the archive at `path` (ResourceArchive::open).
    ArchiveReadAhead(std::string path, std::string password,
                     const std::vector<ResourceArchive::FileEntry>& entries, Limits limits);
    ArchiveReadAhead(std::string path, std::string password,
                     const std::vector<ResourceArchive::FileEntry>& entries)
        : ArchiveReadAhead(std::move(path), std::move(password), entries, Limits{}) {}
    // Both stop the worker after the entry it is reading and wait for it;
    // entries it has read stay there to take. Every worker is also stopped
    // when the program ends (exit), before the libraries it uses clean up.
    ~ArchiveReadAhead();
    void stop();
    ArchiveReadAhead(const ArchiveReadAhead&) = delete;
    ArchiveReadAhead& operator=(const ArchiveReadAhead&) = delete;

    // The entry's bytes when the worker has read it (waiting while it reads
    // it); nothing when the caller is to read it itself: not planned, not
    // reached yet, taken already or unreadable.
    std::optional<std::vector<unsigned char>> take(const std::string& entry);

    // Whether the worker is through: every planned entry read, left to a
    // caller or not readable (also when the archive cannot be opened again).
    bool done() const;

  private:
    enum class State { Waiting, Reading, Read, Gone };
    struct Entry {
        State state = State::Waiting;
        std::vector<unsigned char> bytes;  // while Read
    };

    void run();
    void readPlanned();

    const std::string path_;
    const std::string password_;
    std::vector<std::string> order_;  // the planned entries, fixed before the worker starts
    mutable std::mutex mutex_;
    std::condition_variable progressed_;
    std::map<std::string, Entry> entries_;
    bool stop_ = false;
    bool through_ = false;  // the worker has returned
    std::thread worker_;
};

}  // namespace engine
