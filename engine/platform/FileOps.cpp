// POSIX implementation of the file operations behind a save.
#include "engine/platform/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // std::rename, std::remove
#include <utility>

namespace engine {
namespace {

std::function<void(const std::string&)>& afterFolderSync() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

class SystemFileOps final : public FileOps {
  public:
    int createNew(const std::string& path) override {
        return openRetrying(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC);
    }

    // Opened without waiting (a FIFO without a reader would block) and only
    // cut once it is known to be a regular file.
    int openExisting(const std::string& path) override {
        const int fd = openRetrying(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            errno = EINVAL;
            return -1;
        }
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }

    bool write(int fd, const void* data, std::size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, bytes, size);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    bool sync(int fd) override { return ::fsync(fd) == 0; }

    // A failed close may mean that written data was lost (on network file
    // systems), so it counts as a failure; the descriptor is gone either way.
    bool close(int fd) override { return ::close(fd) == 0; }

    bool rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    bool syncFolder(const std::string& folder) override {
        const bool synced = fsyncFolder(folder);
        if (afterFolderSync()) {
            afterFolderSync()(folder);
        }
        return synced;
    }

    void remove(const std::string& path) override { std::remove(path.c_str()); }

    std::optional<unsigned> permissions(const std::string& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            return std::nullopt;
        }
        return static_cast<unsigned>(info.st_mode) & kPermissionBits;
    }

    void setPermissions(int fd, unsigned permissions) override {
        ::fchmod(fd, static_cast<mode_t>(permissions & kPermissionBits));
    }

  private:
    static constexpr unsigned kPermissionBits = 0777;

    static int openRetrying(const std::string& path, int flags) {
        int fd = -1;
        do {
            fd = ::open(path.c_str(), flags, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    static bool fsyncFolder(const std::string& folder) {
        const int fd = openRetrying(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool synced = ::fsync(fd) == 0;
        return ::close(fd) == 0 && synced;
    }
};

}  // namespace

void setAfterFolderSync(std::function<void(const std::string& folder)> listener) {
    afterFolderSync() = std::move(listener);
}

FileOps& systemFileOps() {
    static SystemFileOps ops;
    return ops;
}

}  // namespace engine
