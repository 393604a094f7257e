// The progress file "pexiro.dat" as the monkey sees it: reading and checking
// it, the variants written between lives, and what the game must make of
// each variant when it loads it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/PlayerInfo.h"
#include "tests/monkey/MonkeyRandom.h"

namespace monkey {

inline constexpr std::size_t kProgressSize = 228;
inline constexpr std::size_t kHintOffset = 12;
inline constexpr std::size_t kSolvedOffset = 28;
inline constexpr int kCampaignLevels = 200;

// The saved fields of a record.
struct SavedRecord {
    std::array<std::uint8_t, 12> head{};
    std::int32_t hints = 0;
    std::array<std::uint8_t, 8> mid{};
    std::array<std::uint8_t, 4> flags{1, 1, 1, 1};
    std::array<std::uint8_t, kCampaignLevels> solved{};

    bool operator==(const SavedRecord&) const = default;
    std::vector<std::uint8_t> bytes() const;
};

// The saved fields of a record in memory.
SavedRecord savedFieldsOf(const PlayerInfo& info);

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path);
bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// What a faultless save left: exactly 228 bytes, solved marks 0 or 1 and a
// hint count that is not negative. Empty when valid, else what is wrong.
std::string checkSavedFile(const std::vector<std::uint8_t>& bytes);
SavedRecord parseSavedFile(const std::vector<std::uint8_t>& bytes);  // 228 bytes

// What the game holds after loading `bytes` (nothing: no file) into a fresh
// record: every chunk that is there whole is taken over (12, 12, 4, 200
// bytes), a negative hint count reads as none.
SavedRecord recordAfterLoading(const std::optional<std::vector<std::uint8_t>>& bytes);

// A progress file for the next life, or nothing to leave the file as the
// last life left it (or no file). `name` says which kind was chosen.
struct ProgressVariant {
    std::string name;
    bool replace = false;                            // false: keep the file
    std::optional<std::vector<std::uint8_t>> bytes;  // when replacing; nothing: delete it
};
ProgressVariant chooseProgressVariant(MonkeyRandom& random);

}  // namespace monkey
