#include "services/PlayerInfo.h"

#include <cstdio>
#include <cstring>  // std::memcpy between the file chunks and the fields
#include <ctime>    // std::time for the name of a damaged file set aside
#include <memory>
#include <string>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaveProblems.h"
#include "engine/platform/SetAside.h"
#include "services/Theme.h"

namespace {

std::unique_ptr<PlayerInfo>& instance() {
    static std::unique_ptr<PlayerInfo> record;
    return record;
}

std::string progressPath() {
    return engine::FileUtils::instance().writablePath() + PlayerInfo::kFileName;
}

std::int32_t fromLittleEndian(const std::uint8_t* bytes) {
    const std::uint32_t v = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                            std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(v);
}

void toLittleEndian(std::int32_t value, std::uint8_t* bytes) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool readWhole(std::FILE* file, void* into, std::size_t size) {
    return std::fread(into, 1, size, file) == size;
}

}  // namespace

bool PlayerInfo::Create() {
    if (!instance()) {
        instance() = std::make_unique<PlayerInfo>();
    }
    return true;
}

void PlayerInfo::Forget() {
    instance().reset();
}

PlayerInfo* PlayerInfo::share() {
    return instance().get();
}

bool PlayerInfo::Load() {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(progressPath().c_str(), "rb"));
    if (!file) {
        return false;
    }
    // Each chunk before the solved marks is read into a buffer first, so a
    // short one leaves its fields as they were.
    std::uint8_t head[sizeof reservedHead];
    if (!readWhole(file.get(), head, sizeof head)) {
        return false;
    }
    std::memcpy(reservedHead, head, sizeof head);

    std::uint8_t hintAndMid[4 + sizeof reservedMid];
    if (!readWhole(file.get(), hintAndMid, sizeof hintAndMid)) {
        return false;
    }
    // A negative stock is read as none, also when a later chunk is missing.
    const std::int32_t hints = fromLittleEndian(hintAndMid);
    hintCount = hints > 0 ? hints : 0;
    std::memcpy(reservedMid, hintAndMid + 4, sizeof reservedMid);

    std::uint8_t flags[sizeof reservedFlags];
    if (!readWhole(file.get(), flags, sizeof flags)) {
        return false;
    }
    std::memcpy(reservedFlags, flags, sizeof flags);

    // The solved marks go one by one: those of a file cut short in their
    // chunk are kept, the levels after the cut stay as they were.
    std::uint8_t solved[sizeof levelSolved];
    const std::size_t marks = std::fread(solved, 1, sizeof solved, file.get());
    std::memcpy(levelSolved, solved, marks);
    return marks == sizeof solved;
}

bool PlayerInfo::SetAsideUnreadableFile(engine::FileOps& ops) {
    keepsUnreadableFile_ =
        !engine::setAsideUnreadable(progressPath(), "a record", std::time(nullptr), ops);
    return !keepsUnreadableFile_;
}

void PlayerInfo::Save() const {
    Save(engine::systemFileOps());
}

void PlayerInfo::Save(engine::FileOps& ops) const {
    if (keepsUnreadableFile_) {
        return;
    }
    std::uint8_t hintAndMid[4 + sizeof reservedMid];
    toLittleEndian(hintCount, hintAndMid);
    std::memcpy(hintAndMid + 4, reservedMid, sizeof reservedMid);

    engine::AtomicFileWriter writer(progressPath(), ops);
    const bool written = writer.write(reservedHead, sizeof reservedHead) &&
                         writer.write(hintAndMid, sizeof hintAndMid) &&
                         writer.write(reservedFlags, sizeof reservedFlags) &&
                         writer.write(levelSolved, sizeof levelSolved);
    if (written) {
        writer.commit();
    }
}

int PlayerInfo::GetLastLevel(int stage) const {
    if (stage == -1) {
        int total = 0;
        for (int s = 0; s < kStageCount; ++s) {
            total += GetLastLevel(s);
        }
        return total;
    }
    if (stage < 0 || stage >= kStageCount) {
        return 0;  // no such stage
    }
    int level = 0;
    while (level < kLevelsPerStage && levelSolved[stage][level] != 0) {
        ++level;
    }
    return level;
}

engine::Color3B PlayerInfo::GetFontColor() const {
    const PlayerInfo* record = share() != nullptr ? share() : this;
    return theme::TextColour(record->nightMode);
}
