#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <cstddef>
#include <filesystem>  // std::filesystem::status: what the file system knows of a path
#include <limits>

#include "engine/core/Diagnostics.h"
#include "engine/platform/ArchiveReadAhead.h"
#include "engine/platform/ResourceArchive.h"

namespace engine {
namespace {

std::unique_ptr<FileUtils>& slot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

// "Data/" and "Data" name the same folder; "/" stays "/".
std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + '/' + name;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Whether `path` is a loose file (FileUtils.h). Where the file system knows
// the path, as it knows every path on the desktop and in the browser's
// preloaded folder, it decides as before SDL's streams: a regular file, or a
// link to one, is a file (readable or not: an unreadable one resolves and
// reads as nothing); a folder, a FIFO or a device is not, and is never
// opened (SDL 2.26's streams open folders on Linux, and opening a FIFO would
// wait for a writer). A relative path that the file system does not know is
// a file when SDL's file stream opens it: on Android, an asset of the app
// package (or a file of the app's internal storage, which SDL tries first).
bool isLooseFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(path, ec).type();
    if (type != std::filesystem::file_type::not_found) {
        return type == std::filesystem::file_type::regular;
    }
    if (isAbsolute(path)) {
        return false;
    }
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        return false;
    }
    SDL_RWclose(stream);
    return true;
}

bool readFully(SDL_RWops* stream, unsigned char* into, std::size_t size) {
    while (size > 0) {
        const std::size_t got = SDL_RWread(stream, into, 1, size);
        if (got == 0) {
            return false;
        }
        into += got;
        size -= got;
    }
    return true;
}

// The whole file through SDL's file stream: as many bytes as its size when
// opened; nothing when it cannot be opened, its size is unknown or it gives
// fewer bytes.
std::optional<std::vector<unsigned char>> readLooseFile(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<unsigned char>> bytes;
    const Sint64 size = SDL_RWsize(stream);
    if (size >= 0 && static_cast<Uint64>(size) <= std::numeric_limits<std::size_t>::max()) {
        bytes.emplace(static_cast<std::size_t>(size));
        if (!readFully(stream, bytes->data(), bytes->size())) {
            bytes.reset();
        }
    }
    SDL_RWclose(stream);
    return bytes;
}

}  // namespace

FileUtils& FileUtils::instance() {
    if (!slot()) {
        slot() = std::make_unique<FileUtils>();
    }
    return *slot();
}

void FileUtils::resetInstance() {
    slot().reset();
}

FileUtils::FileUtils() : searchPaths_{""}, writable_("./") {}

FileUtils::~FileUtils() = default;

void FileUtils::setResourceRoot(std::string folder) {
    root_ = withoutTrailingSeparators(std::move(folder));
}

void FileUtils::addSearchPath(std::string path) {
    searchPaths_.push_back(withoutTrailingSeparators(std::move(path)));
}

bool FileUtils::setArchive(const std::string& name, const std::string& password) {
    readAhead_.reset();
    archive_.reset();
    archiveProblemReported_ = false;
    const std::optional<ResolvedFile> file = resolve(name);
    if (!file) {
        reportArchiveProblem("resource archive " + name + " not found");
        return false;
    }
    std::string error;
    archive_ = ResourceArchive::open(file->path, password, error);
    if (!archive_) {
        reportArchiveProblem("resource archive " + file->path + " cannot be used: " + error);
        return false;
    }
    readAhead_ = std::make_unique<ArchiveReadAhead>(file->path, password, archive_->files());
    return true;
}

void FileUtils::setWritablePath(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    writable_ = std::move(folder);
}

std::string FileUtils::loosePath(const std::string& searchPath, const std::string& name) const {
    if (isAbsolute(searchPath)) {
        return joined(searchPath, name);
    }
    return joined(joined(root_, searchPath), name);
}

std::optional<ResolvedFile> FileUtils::resolve(const std::string& name) const {
    if (name.empty()) {
        return std::nullopt;
    }
    if (isAbsolute(name)) {
        if (!isLooseFile(name)) {
            return std::nullopt;
        }
        return ResolvedFile{ResolvedFile::Source::Loose, name};
    }
    for (const std::string& searchPath : searchPaths_) {
        std::string path = loosePath(searchPath, name);
        if (isLooseFile(path)) {
            return ResolvedFile{ResolvedFile::Source::Loose, std::move(path)};
        }
        if (archive_ && !isAbsolute(searchPath)) {
            std::string entry = joined(searchPath, name);
            if (archive_->contains(entry)) {
                return ResolvedFile{ResolvedFile::Source::Archive, std::move(entry)};
            }
        }
    }
    return std::nullopt;
}

std::string FileUtils::fullPathForName(const std::string& name) const {
    const std::optional<ResolvedFile> file = resolve(name);
    return file ? file->path : std::string();
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
    const std::optional<ResolvedFile> file = resolve(name);
    if (!file) {
        return std::nullopt;
    }
    if (file->source == ResolvedFile::Source::Loose) {
        return readLooseFile(file->path);
    }
    if (std::optional<std::vector<unsigned char>> ahead =
            readAhead_ ? readAhead_->take(file->path) : std::nullopt) {
        return ahead;
    }
    std::string error;
    std::optional<std::vector<unsigned char>> bytes = archive_->read(file->path, error);
    if (!bytes) {
        reportArchiveProblem("resource archive entry " + file->path + " cannot be read: " + error);
    }
    return bytes;
}

void FileUtils::reportArchiveProblem(const std::string& what) const {
    if (archiveProblemReported_) {
        return;
    }
    archiveProblemReported_ = true;
    warn("files", what);
}

}  // namespace engine
