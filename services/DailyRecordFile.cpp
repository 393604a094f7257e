#include "services/DailyRecordFile.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SetAside.h"

namespace {

// The file's bytes, or nothing when there is no such file; a file over the
// limit reads as the limit plus one byte, which no record decodes.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text(DailyRecordFile::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace

DailyRecordFile::DailyRecordFile(std::string folder)
    : path_((folder.empty() ? engine::FileUtils::instance().writablePath() : folder) + kFileName) {}

daily::DailyRecord DailyRecordFile::Load(engine::FileOps& ops) {
    const std::optional<std::string> text = ReadFile(path_);
    if (!text) {
        return {};
    }
    if (const std::optional<daily::DailyRecord> record = daily::DecodeDailyRecord(*text)) {
        return *record;
    }
    keepsUnreadableFile_ =
        !engine::setAsideUnreadable(path_, "a boards-of-the-day record", std::time(nullptr), ops);
    return {};
}

void DailyRecordFile::Save(const daily::DailyRecord& record, engine::FileOps& ops) const {
    if (keepsUnreadableFile_) {
        return;
    }
    const std::string text = daily::EncodeDailyRecord(record);
    engine::AtomicFileWriter writer(path_, ops);
    if (writer.write(text.data(), text.size())) {
        writer.commit();
    }
}
