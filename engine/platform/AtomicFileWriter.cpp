#include "engine/platform/AtomicFileWriter.h"

#include <utility>

namespace engine {

namespace {

// The folder that holds `path`: what comes before its last separator.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, FileOps& ops)
    : path_(std::move(path)), tempPath_(path_ + ".tmp"), ops_(ops) {
    fd_ = ops_.openForWriting(tempPath_);
    // Where the file system cannot take them, the file is written all the
    // same: the contents matter more than their permissions.
    const std::optional<unsigned> old = ops_.permissions(path_);
    if (ok() && old) {
        ops_.setPermissions(fd_, *old);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    abandon();
}

bool AtomicFileWriter::write(const void* data, std::size_t size) {
    if (!ok()) {
        return false;
    }
    if (!ops_.write(fd_, data, size)) {
        abandon();
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit() {
    if (!ok()) {
        return false;
    }
    // No user-space buffer sits in front of the descriptor, so syncing it is
    // the whole flush.
    if (!ops_.sync(fd_)) {
        abandon();
        return false;
    }
    const int fd = std::exchange(fd_, -1);
    if (!ops_.close(fd) || !ops_.rename(tempPath_, path_)) {
        ops_.remove(tempPath_);
        return false;
    }
    return ops_.syncFolder(folderOf(path_));
}

void AtomicFileWriter::abandon() {
    if (fd_ >= 0) {
        ops_.close(std::exchange(fd_, -1));
        ops_.remove(tempPath_);
    }
}

}  // namespace engine
