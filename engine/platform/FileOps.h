// The file-system operations behind a save (AtomicFileWriter.h, SetAside.h),
// as an interface so that tests can make any single step fail (making a new
// file, opening one in place, a write, sync, close, rename, the folder's
// sync) and check that the file on disk stays whole. A failing call leaves
// its reason in errno.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class FileOps {
  public:
    virtual ~FileOps() = default;

    // Makes `path`, which must not exist yet (not even as a dangling link),
    // for writing with the usual permissions; returns a descriptor, or -1
    // (errno EEXIST when the name is taken).
    virtual int createNew(const std::string& path) = 0;
    // Opens the existing regular file `path` for writing and cuts it to
    // nothing; -1 when it cannot (a folder, a FIFO or a device is refused).
    virtual int openExisting(const std::string& path) = 0;
    // Writes all `size` bytes or fails.
    virtual bool write(int fd, const void* data, std::size_t size) = 0;
    // Forces the written bytes to the storage device.
    virtual bool sync(int fd) = 0;
    virtual bool close(int fd) = 0;
    // Replaces `to` by `from` in one step.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Forces the folder's entries to the storage device, so that a rename
    // into it survives a power loss.
    virtual bool syncFolder(const std::string& folder) = 0;
    virtual void remove(const std::string& path) = 0;

    // The permission bits (read, write, execute for owner, group, others) of
    // an existing file, links followed; nothing when there is none.
    virtual std::optional<unsigned> permissions(const std::string& path) = 0;
    // Gives an open file those permission bits, where the file system can.
    virtual void setPermissions(int fd, unsigned permissions) = 0;
};

// The real operations on POSIX descriptors.
FileOps& systemFileOps();

// Called by systemFileOps() after each folder sync, with the folder, whether
// the sync succeeded or not: the point where a save is complete. A host
// whose files live in memory until it copies them to lasting storage (a
// browser's page) copies them there. An empty function: nothing is called.
void setAfterFolderSync(std::function<void(const std::string& folder)> listener);

}  // namespace engine
