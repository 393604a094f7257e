// The boards-of-the-day file, "pexiro-daily.txt" in the writable folder
// beside the progress file, saved as safely as it (through a fresh
// temporary file and a rename). A file that cannot be read is set aside
// whole and the player starts afresh; one that cannot even be set aside is
// left alone, and nothing is saved over it in this run.
#pragma once

#include <string>

#include "engine/platform/FileOps.h"
#include "puzzle/daily/DailyRecord.h"

class DailyRecordFile {
  public:
    static constexpr const char* kFileName = "pexiro-daily.txt";
    // Larger files are none of ours: they are set aside unread.
    static constexpr std::size_t kMaxBytes = 4096;

    // The file in `folder` (ending in '/'), or in the engine's writable folder.
    explicit DailyRecordFile(std::string folder = std::string());

    // What the file holds; a fresh record when there is none or it is damaged.
    daily::DailyRecord Load(engine::FileOps& ops = engine::systemFileOps());
    void Save(const daily::DailyRecord& record,
              engine::FileOps& ops = engine::systemFileOps()) const;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool keepsUnreadableFile_ = false;
};
