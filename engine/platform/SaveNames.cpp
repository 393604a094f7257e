#include "engine/platform/SaveNames.h"

#include <sys/stat.h>
#include <unistd.h>  // readlink

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>  // directory_iterator over the saved file's folder
#include <random>

namespace engine {
namespace {

constexpr std::string_view kTemporaryTag = ".tmp";
constexpr std::size_t kRandomLetters = 6;
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As many links as the kernel follows before it gives up with ELOOP.
constexpr int kMaxLinks = 40;
// A save takes milliseconds: a temporary file this old belongs to no save
// still running (another copy of the game on the same folder, say).
constexpr std::chrono::seconds kLeftoverAge{60};

bool isLetterOrDigit(char c) {
    return kLetters.find(c) != std::string_view::npos;
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text of the link at `path`; empty when it is no link.
std::string linkText(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return {};
    }
    std::array<char, 4096> text{};
    const ssize_t size = ::readlink(path.c_str(), text.data(), text.size());
    if (size <= 0 || static_cast<std::size_t>(size) == text.size()) {
        return {};
    }
    return std::string(text.data(), static_cast<std::size_t>(size));
}

}  // namespace

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string followLinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const std::string target = linkText(current);
        if (target.empty()) {
            return current;
        }
        current = target.front() == '/' ? target : folderOf(current) + '/' + target;
    }
    return current;  // links in a loop lead nowhere: the last one is saved over like a missing file
}

std::string temporaryName(const std::string& target) {
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string name = target + std::string(kTemporaryTag) + '-';
    for (std::size_t i = 0; i < kRandomLetters; ++i) {
        name += kLetters[pick(random)];
    }
    return name;
}

bool isTemporaryName(std::string_view name, std::string_view targetName) {
    if (!name.starts_with(targetName)) {
        return false;
    }
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTemporaryTag)) {
        return false;
    }
    name.remove_prefix(kTemporaryTag.size());
    if (name.empty()) {
        return true;
    }
    if (name.front() != '-' || name.size() != kRandomLetters + 1) {
        return false;
    }
    for (const char c : name.substr(1)) {
        if (!isLetterOrDigit(c)) {
            return false;
        }
    }
    return true;
}

void removeLeftoverTemporaries(const std::string& target, FileOps& ops) {
    const std::string targetName = nameOf(target);
    const auto before = std::filesystem::file_time_type::clock::now() - kLeftoverAge;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!isTemporaryName(it->path().filename().string(), targetName)) {
            continue;
        }
        std::error_code entryError;
        const bool regular =
            it->symlink_status(entryError).type() == std::filesystem::file_type::regular;
        if (regular && it->last_write_time(entryError) < before && !entryError) {
            ops.remove(it->path().string());
        }
    }
}

NewFile createUnderFreeName(FileOps& ops, const std::function<std::string(int)>& candidate,
                            int attempts) {
    NewFile made;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        made.path = candidate(attempt);
        made.fd = ops.createNew(made.path);
        if (made.fd >= 0 || errno != EEXIST) {
            return made;
        }
    }
    return made;
}

}  // namespace engine
