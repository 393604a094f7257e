// A small persistent store of signed 64-bit integers under string keys.
//
// The store lives in one text file, one "key=value" line per key in key
// order, the value in decimal, so a file written when the store held 32-bit
// values reads back unchanged. Every change rewrites the file atomically (see
// AtomicFileWriter), so a crash leaves either the old or the new file. The
// file is read line by line: a line may end in CR LF, and a line that is not
// a valid "key=value" (a blank one, a bad number, a save cut short in a
// folder where the file is rewritten in place) is skipped while every good
// one is kept; of a key given twice the first line counts. A missing file
// reads as an empty store. The next change writes a clean file.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/platform/FileOps.h"

namespace engine {

class SettingsStore {
  public:
    static constexpr const char* kFileName = "settings.txt";

    // The store in FileUtils' writable folder, opened on first use.
    static SettingsStore& instance();
    // Drops the instance; the next instance() reads the file again (tests,
    // or after the writable folder changed).
    static void resetInstance();

    explicit SettingsStore(std::string filePath, FileOps& ops = systemFileOps());

    // The value under `key`, or `defaultValue` when there is none.
    std::int64_t getInteger(const std::string& key, std::int64_t defaultValue = 0) const;

    // Stores the value and rewrites the file. A key must be non-empty and free
    // of '=' and line breaks; otherwise nothing changes and false is returned.
    // Returns whether the file was written and its folder synced; the value
    // is kept in memory either way.
    bool setInteger(const std::string& key, std::int64_t value);

    const std::map<std::string, std::int64_t>& entries() const { return entries_; }
    const std::string& filePath() const { return path_; }

  private:
    void read();
    bool write() const;

    std::string path_;
    FileOps& ops_;
    std::map<std::string, std::int64_t> entries_;
};

}  // namespace engine
