// Fuzz target of the progress file loader. The bytes become "pexiro.dat" in a
// scratch writable folder; a fresh record loads it, saves it and loads the
// saved file again. Load succeeds exactly for files of 228 bytes or more; a
// file it refuses is set aside whole as the damaged file, as the start of the
// game does. The save is always 228 bytes: each chunk before the solved
// marks that the file held whole (a negative hint stock as 0), then the
// solved marks that the file held, the rest as in a fresh record; and the
// second load and save give the very same bytes, with nothing else left in
// the folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "services/PlayerInfo.h"

namespace {

using pexiro::fuzz::check;
using pexiro::fuzz::scratchFolder;

constexpr std::size_t kFileSize = 228;
constexpr std::size_t kHintOffset = 12;
// Where each chunk before the solved marks ends; such a chunk is taken over
// only when whole, the marks one by one.
constexpr std::size_t kChunkEnds[] = {12, 24, 28};

// The 228 bytes of a fresh record: zeros, but the four reserved flags at 24.
std::string freshFile() {
    std::string bytes(kFileSize, '\0');
    std::fill_n(bytes.begin() + 24, 4, '\1');
    return bytes;
}

std::string expectedSave(std::string_view input) {
    std::string bytes = freshFile();
    std::size_t start = 0;
    for (const std::size_t end : kChunkEnds) {
        if (input.size() < end) {
            break;
        }
        bytes.replace(start, end - start, input.substr(start, end - start));
        start = end;
    }
    if (start == kChunkEnds[2]) {
        const std::string_view marks = input.substr(start, kFileSize - start);
        bytes.replace(start, marks.size(), marks);
    }
    // The stock's sign bit is the top bit of its last byte (little-endian).
    if (static_cast<unsigned char>(bytes[kHintOffset + 3]) & 0x80) {
        std::fill_n(bytes.begin() + kHintOffset, 4, '\0');
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::FileUtils::instance().setWritablePath(scratchFolder().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto& folder = scratchFolder();
    folder.write(PlayerInfo::kFileName, input);

    PlayerInfo record;
    const bool loaded = record.Load();
    check(loaded == (size >= kFileSize), "Load succeeds exactly for 228 bytes or more");
    check(record.hintCount >= 0, "the hint stock is never negative after a load");
    check(record.curLevel == 0 && record.curStage == 0 && !record.nightMode,
          "the unsaved fields are not loaded");
    if (!loaded) {
        check(record.SetAsideUnreadableFile(), "a refused file can be set aside");
        check(folder.read(PlayerInfo::kDamagedFileName) == input,
              "the damaged file keeps every byte");
        std::filesystem::remove(folder.file(PlayerInfo::kDamagedFileName));
    }
    record.Save();
    const std::string saved = folder.read(PlayerInfo::kFileName);
    check(saved == expectedSave(input), "the save holds what was read, the rest fresh");
    check(folder.names() == std::vector<std::string>{PlayerInfo::kFileName},
          "a save leaves no temporary file");

    PlayerInfo reloaded;
    check(reloaded.Load(), "a saved file loads");
    reloaded.Save();
    check(folder.read(PlayerInfo::kFileName) == saved, "load and save again give the same bytes");
    return 0;
}
