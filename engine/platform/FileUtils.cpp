#include "engine/platform/FileUtils.h"

#include <filesystem>
#include <fstream>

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

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::vector<unsigned char>> readLooseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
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
        if (!isRegularFile(name)) {
            return std::nullopt;
        }
        return ResolvedFile{ResolvedFile::Source::Loose, name};
    }
    for (const std::string& searchPath : searchPaths_) {
        std::string path = loosePath(searchPath, name);
        if (isRegularFile(path)) {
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
