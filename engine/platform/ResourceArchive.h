// A password-protected zip archive read through libzip, used as a source of
// resource files. Entries may be stored, deflated, and encrypted with AES or
// the traditional zip scheme. open() checks the password on the first
// encrypted entry, so a wrong password is found at once rather than at the
// first read.
//
// The archive is read through an SDL file stream (SDL_RWFromFile, with a
// libzip source over it: StreamZipSource.h), so its name may be anything
// that SDL opens: a file, or on Android an asset of the app package.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

class ResourceArchive {
  public:
    // Opens the archive that SDL_RWFromFile(path) opens; on failure `error`
    // says why (libzip's words: "No such file", "Not a zip archive", "Wrong
    // password", ...) and nothing is returned.
    static std::unique_ptr<ResourceArchive> open(const std::string& path,
                                                 const std::string& password, std::string& error);
    ~ResourceArchive();

    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    const std::string& path() const { return path_; }

    // Whether a file entry (not a folder) of that exact name exists.
    bool contains(const std::string& entry) const;

    struct FileEntry {
        std::string name;
        std::uint64_t size = 0;  // as the directory says
    };
    // The file entries (not folders), in the archive's order.
    std::vector<FileEntry> files() const;

    // The entry's whole contents; nothing when it is missing or cannot be
    // decrypted, inflated or verified (then `error` says why).
    std::optional<std::vector<unsigned char>> read(const std::string& entry,
                                                   std::string& error) const;

  private:
    ResourceArchive(zip* archive, std::string path);

    zip* archive_;
    std::string path_;
};

}  // namespace engine
