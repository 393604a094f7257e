// Fuzz target of the progress file loader. The bytes become "pexiro.dat" in a
// scratch writable folder; a fresh record loads it, saves it and loads the
// saved file again. Load succeeds exactly for files of 228 bytes or more; the
// save is always 228 bytes: each chunk that the file held whole as it was
// read (a negative hint stock as 0), the others as in a fresh record; and the
// second load and save give the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "services/PlayerInfo.h"

namespace {

using pexiro::fuzz::check;
using pexiro::fuzz::scratchFolder;

constexpr std::size_t kFileSize = 228;
constexpr std::size_t kHintOffset = 12;
// Where each chunk of the file ends; a chunk is taken over only when whole.
constexpr std::size_t kChunkEnds[] = {12, 24, 28, kFileSize};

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
    check(record.Load() == (size >= kFileSize), "Load succeeds exactly for 228 bytes or more");
    check(record.hintCount >= 0, "the hint stock is never negative after a load");
    check(record.curLevel == 0 && record.curStage == 0 && !record.nightMode,
          "the unsaved fields are not loaded");
    record.Save();
    const std::string saved = folder.read(PlayerInfo::kFileName);
    check(saved == expectedSave(input), "the save holds the chunks read whole, the rest fresh");
    check(!std::filesystem::exists(folder.file(std::string(PlayerInfo::kFileName) + ".tmp")),
          "a save leaves no temporary file");

    PlayerInfo reloaded;
    check(reloaded.Load(), "a saved file loads");
    reloaded.Save();
    check(folder.read(PlayerInfo::kFileName) == saved, "load and save again give the same bytes");
    return 0;
}
