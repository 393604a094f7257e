#include "engine/platform/AtomicFileWriter.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "engine/platform/SaveNames.h"
#include "engine/platform/SaveProblems.h"

namespace engine {

namespace {

constexpr unsigned kOwnerWrite = 0200;
// Random names all taken this many times over means something else is wrong.
constexpr int kTemporaryAttempts = 16;

// A folder that refuses new files for want of permission; a full or
// read-only device refuses the file itself as well.
bool folderRefusesNewFiles(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, FileOps& ops)
    : target_(followLinks(path)), ops_(ops) {
    open();
}

AtomicFileWriter::~AtomicFileWriter() {
    abandon();
}

void AtomicFileWriter::open() {
    const std::optional<unsigned> old = ops_.permissions(target_);
    if (old && (*old & kOwnerWrite) == 0) {
        reportSaveProblem(target_, "the file is read-only; it is not saved");
        return;
    }
    removeLeftoverTemporaries(target_, ops_);
    NewFile temporary = createUnderFreeName(
        ops_, [this](int) { return temporaryName(target_); }, kTemporaryAttempts);
    if (temporary.fd >= 0) {
        fd_ = temporary.fd;
        tempPath_ = std::move(temporary.path);
        // Where the file system cannot take them, the file is written all
        // the same: the contents matter more than their permissions.
        if (old) {
            ops_.setPermissions(fd_, *old);
        }
        return;
    }
    const int error = errno;
    if (!old || !folderRefusesNewFiles(error)) {
        errno = error;
        fail("cannot make a temporary file beside it");
        return;
    }
    inPlace_ = true;
    refusal_ = errorText(error);
}

bool AtomicFileWriter::write(const void* data, std::size_t size) {
    if (!ok()) {
        return false;
    }
    if (inPlace_) {
        inPlaceBytes_.append(static_cast<const char*>(data), size);
        return true;
    }
    if (!ops_.write(fd_, data, size)) {
        fail("writing failed");
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit() {
    if (!ok()) {
        return false;
    }
    if (inPlace_ && !writeInPlace()) {
        return false;
    }
    // No user-space buffer sits in front of the descriptor, so syncing it is
    // the whole flush.
    if (!ops_.sync(fd_)) {
        fail("syncing failed");
        return false;
    }
    const bool closed = ops_.close(std::exchange(fd_, -1));
    if (!closed) {
        fail("closing failed");
        return false;
    }
    if (!tempPath_.empty() && !ops_.rename(tempPath_, target_)) {
        fail("the temporary file cannot replace it");
        return false;
    }
    tempPath_.clear();
    if (!ops_.syncFolder(folderOf(target_))) {
        reportSaveProblem(target_, "its folder cannot be synced (" + errorText(errno) +
                                       "); the new contents may not survive a power loss");
        return false;
    }
    return true;
}

// Cuts the file only now that every byte is at hand, and writes them in one go.
bool AtomicFileWriter::writeInPlace() {
    fd_ = ops_.openExisting(target_);
    if (fd_ < 0) {
        fail("neither a temporary file beside it nor the file itself can be written");
        return false;
    }
    inPlace_ = false;
    reportSaveProblem(
        target_, "its folder takes no new files (" + refusal_ + "), so it is rewritten in place");
    if (!ops_.write(fd_, inPlaceBytes_.data(), inPlaceBytes_.size())) {
        fail("writing in place failed; the file may be cut short");
        return false;
    }
    return true;
}

void AtomicFileWriter::fail(const char* step) {
    reportSaveProblem(target_, std::string("not saved: ") + step + " (" + errorText(errno) + ")");
    abandon();
}

void AtomicFileWriter::abandon() {
    inPlace_ = false;
    inPlaceBytes_.clear();
    if (fd_ >= 0) {
        ops_.close(std::exchange(fd_, -1));
    }
    if (!tempPath_.empty()) {
        ops_.remove(std::exchange(tempPath_, {}));
    }
}

}  // namespace engine
