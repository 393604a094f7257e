#include "engine/platform/ArchiveReadAhead.h"

#include <SDL.h>  // SDL_TLSCleanup of the worker's thread

#include <algorithm>  // std::find of a read-ahead that stops
#include <cstdlib>    // std::atexit
#include <memory>
#include <system_error>

#include "engine/core/WorkerThreads.h"

namespace engine {
namespace {

// Read-aheads whose worker may still be reading. A program that ends while
// one reads would have the crypto library clean up under it (OpenSSL frees its
// state in an atexit handler), so a handler of our own stops them first: it is
// registered when the first read-ahead starts, after the archive's password
// check has set the crypto library up, and so runs before that clean-up.
struct Running {
    std::mutex mutex;
    std::vector<ArchiveReadAhead*> all;
};

Running& running() {
    static auto* live = new Running;  // never destroyed: the handler runs at exit
    return *live;
}

void stopAllAtExit() {
    Running& live = running();
    const std::lock_guard<std::mutex> lock(live.mutex);
    for (ArchiveReadAhead* ahead : live.all) {
        ahead->stop();
    }
}

}  // namespace

ArchiveReadAhead::ArchiveReadAhead(std::string path, std::string password,
                                   const std::vector<ResourceArchive::FileEntry>& entries,
                                   Limits limits)
    : path_(std::move(path)), password_(std::move(password)) {
    std::uint64_t total = 0;
    for (const ResourceArchive::FileEntry& entry : entries) {
        if (entry.size <= limits.entryBytes && total + entry.size <= limits.totalBytes &&
            entries_.emplace(entry.name, Entry{}).second) {
            order_.push_back(entry.name);
            total += entry.size;
        }
    }
    if (order_.empty()) {
        through_ = true;
        return;
    }
    static const bool stopsAtExit = std::atexit(stopAllAtExit) == 0;
    if (!kWorkerThreads || !stopsAtExit) {
        // No worker, or one that could outlive the crypto library: no read-ahead.
        entries_.clear();
        through_ = true;
        return;
    }
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        entries_.clear();  // no thread: every read goes to the archive itself
        through_ = true;
        return;
    }
    Running& live = running();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.all.push_back(this);
}

ArchiveReadAhead::~ArchiveReadAhead() {
    {
        Running& live = running();
        const std::lock_guard<std::mutex> lock(live.mutex);
        const auto found = std::find(live.all.begin(), live.all.end(), this);
        if (found != live.all.end()) {
            live.all.erase(found);
        }
    }
    stop();
}

void ArchiveReadAhead::stop() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ArchiveReadAhead::run() {
    readPlanned();
    // The archive's file stream may have left an error message in SDL's
    // storage for this thread (a file gone meanwhile), which SDL frees only
    // for threads it started itself.
    SDL_TLSCleanup();
    const std::lock_guard<std::mutex> lock(mutex_);
    through_ = true;
}

bool ArchiveReadAhead::done() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return through_;
}

void ArchiveReadAhead::readPlanned() {
    std::string error;
    const std::unique_ptr<ResourceArchive> archive = ResourceArchive::open(path_, password_, error);
    for (const std::string& name : order_) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            Entry& entry = entries_.at(name);
            if (stop_ || !archive) {
                break;
            }
            if (entry.state != State::Waiting) {
                continue;  // a caller read it itself
            }
            entry.state = State::Reading;
        }
        std::optional<std::vector<unsigned char>> bytes = archive->read(name, error);
        const std::lock_guard<std::mutex> lock(mutex_);
        Entry& entry = entries_.at(name);
        entry.state = bytes ? State::Read : State::Gone;
        if (bytes) {
            entry.bytes = std::move(*bytes);
        }
        progressed_.notify_all();
    }
}

std::optional<std::vector<unsigned char>> ArchiveReadAhead::take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    Entry& entry = found->second;
    progressed_.wait(lock, [&entry] { return entry.state != State::Reading; });
    if (entry.state != State::Read) {
        entry.state = State::Gone;  // the caller reads it; the worker passes it by
        return std::nullopt;
    }
    entry.state = State::Gone;
    return std::move(entry.bytes);
}

}  // namespace engine
