// The built resource root (build/res) as the game reads it: loose files and
// the entries of Resources.zip, found through a list of search paths with the
// loose file first in each, the way the game's file utilities look them up.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/AtlasPlist.h"

struct zip;

namespace assets_test {

// The look-up order of an English game after the splash: the root, "Data",
// the language folder "Data/EN" (and "Data/EN" once more as the fallback).
inline const std::vector<std::string> kEnglishSearch = {"", "Data", "Data/EN"};
// A Chinese game looks in "Data/TC" before "Data/EN".
inline const std::vector<std::string> kChineseSearch = {"", "Data", "Data/TC", "Data/EN"};
// What is searched when the string table is read, before any language folder.
inline const std::vector<std::string> kBeforeLanguage = {"", "Data"};

class BuiltData {
  public:
    // Opens root/Resources.zip with `password`; a wrong one leaves only the
    // loose files readable.
    BuiltData(std::filesystem::path root, const std::string& password);
    ~BuiltData();
    BuiltData(const BuiltData&) = delete;
    BuiltData& operator=(const BuiltData&) = delete;

    const std::filesystem::path& root() const { return root_; }
    bool hasArchive() const { return archive_ != nullptr; }

    // The path below the root ("Data/EN/ui.plist") of the first match of
    // `name` over `searchPaths`, a loose file or an archive entry.
    std::optional<std::string> locate(const std::string& name,
                                      const std::vector<std::string>& searchPaths) const;
    // The bytes at a path below the root: the loose file, else the entry.
    std::optional<std::string> readPath(const std::string& path) const;
    // The bytes of the first match of `name` over `searchPaths`.
    std::optional<std::string> read(const std::string& name,
                                    const std::vector<std::string>& searchPaths) const;

    std::vector<std::string> archiveEntries() const;
    // A whole entry decrypted with the password given at construction.
    std::optional<std::string> readEntry(const std::string& entry) const;

    // The sprite sheet "ui.plist", found like the game finds it and read by
    // the engine's reader, and the path of its picture (named relative to the
    // plist's folder).
    struct SpriteSheet {
        engine::Atlas atlas;
        std::string picturePath;
    };
    std::optional<SpriteSheet> spriteSheet(const std::vector<std::string>& searchPaths) const;

  private:
    std::filesystem::path root_;
    std::string password_;
    zip* archive_ = nullptr;
};

// A whole file from disk, or nothing.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Opens `archivePath` and reads every entry with `password`; true only when
// every entry decrypts to its full stored size.
bool EveryEntryReads(const std::filesystem::path& archivePath, const std::string& password);

}  // namespace assets_test
