#include "tests/assets/BuiltData.h"

#include <zip.h>

#include <fstream>
#include <sstream>
#include <utility>

namespace assets_test {
namespace {

std::string Joined(const std::string& searchPath, const std::string& name) {
    return searchPath.empty() ? name : searchPath + "/" + name;
}

std::optional<std::string> ReadWholeEntry(zip* archive, const std::string& entry,
                                          const std::string& password) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_encrypted(archive, entry.c_str(), 0, password.c_str());
    if (!file) {
        return std::nullopt;
    }
    std::string bytes(stat.size, '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
    // Closing checks the AES authentication code of the whole entry.
    const int closed = zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size || closed != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

BuiltData::BuiltData(std::filesystem::path root, const std::string& password)
    : root_(std::move(root)), password_(password) {
    int error = 0;
    archive_ = zip_open((root_ / "Resources.zip").c_str(), ZIP_RDONLY, &error);
}

BuiltData::~BuiltData() {
    if (archive_) {
        zip_discard(archive_);
    }
}

std::optional<std::string> BuiltData::locate(const std::string& name,
                                             const std::vector<std::string>& searchPaths) const {
    for (const std::string& searchPath : searchPaths) {
        const std::string path = Joined(searchPath, name);
        if (std::filesystem::is_regular_file(root_ / path) ||
            (archive_ && zip_name_locate(archive_, path.c_str(), 0) >= 0)) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<std::string> BuiltData::readPath(const std::string& path) const {
    if (std::filesystem::is_regular_file(root_ / path)) {
        return ReadFile(root_ / path);
    }
    return readEntry(path);
}

std::optional<std::string> BuiltData::read(const std::string& name,
                                           const std::vector<std::string>& searchPaths) const {
    const auto path = locate(name, searchPaths);
    return path ? readPath(*path) : std::nullopt;
}

std::vector<std::string> BuiltData::archiveEntries() const {
    std::vector<std::string> names;
    if (!archive_) {
        return names;
    }
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0)) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::optional<std::string> BuiltData::readEntry(const std::string& entry) const {
    if (!archive_) {
        return std::nullopt;
    }
    return ReadWholeEntry(archive_, entry, password_);
}

std::optional<BuiltData::SpriteSheet> BuiltData::spriteSheet(
    const std::vector<std::string>& searchPaths) const {
    const auto path = locate("ui.plist", searchPaths);
    const auto xml = path ? readPath(*path) : std::nullopt;
    const auto parsed = xml ? engine::parseAtlasPlist(*xml) : std::nullopt;
    if (!parsed) {
        return std::nullopt;
    }
    const std::string folder = std::filesystem::path(*path).parent_path().string();
    return SpriteSheet{*parsed, Joined(folder, parsed->texture)};
}

bool EveryEntryReads(const std::filesystem::path& archivePath, const std::string& password) {
    int error = 0;
    zip* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        return false;
    }
    bool all = zip_get_num_entries(archive, 0) > 0;
    for (zip_int64_t i = 0; all && i < zip_get_num_entries(archive, 0); ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        all = name && ReadWholeEntry(archive, name, password).has_value();
    }
    zip_discard(archive);
    return all;
}

}  // namespace assets_test
