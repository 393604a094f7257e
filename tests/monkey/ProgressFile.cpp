/*
 * Converts between SavedRecord and the 228-byte progress file, makes files for the next life and
 * predicts what loading one must yield. chooseProgressVariant draws a kind of file, fills a record
 * with the random helpers and turns it into bytes, which two kinds then cut or lengthen.
 * parseSavedFile reads a complete file as it stands, while recordAfterLoading accepts any length
 * and raises negative hints to 0. The writer and both readers use the same offsets, so a layout
 * change must reach all three. Chance comes only from the MonkeyRandom passed in, so adding or
 * reordering draws changes what a seed replays.
 */
#include "tests/monkey/ProgressFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace monkey {
namespace {

constexpr int kLevelsPerStage = 50;

// Stores the lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00. Going
// through the unsigned type keeps the shifts free of sign bits.
void putInt32(std::uint8_t* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

std::int32_t getInt32(const std::uint8_t* at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast comes before the shift because a byte would otherwise be promoted to a signed
        // int, and a top byte of 0x80 or more would reach its sign bit.
        bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

template <std::size_t N>
void randomBytes(MonkeyRandom& random, std::array<std::uint8_t, N>& out) {
    for (std::uint8_t& b : out) {
        b = static_cast<std::uint8_t>(random.below(256));
    }
}

// Each stage solved from its first level up to a random point, now and then
// with a few later levels solved too (replays after a reset of the order
// cannot happen in play, but a file may hold them).
SavedRecord randomProgress(MonkeyRandom& random) {
    SavedRecord record;
    for (int stage = 0; stage < 4; ++stage) {
        // The marks of stage s start at index s * 50. A prefix of 50 solves the whole stage, 0
        // leaves it untouched.
        const int prefix = random.chance(0.3) ? 0 : random.between(0, kLevelsPerStage);
        for (int level = 0; level < prefix; ++level) {
            record.solved[static_cast<std::size_t>(stage * kLevelsPerStage + level)] = 1;
        }
        if (random.chance(0.2)) {
            // The extra mark may fall inside the prefix and then changes nothing. With stage 2 and
            // extra 7 it is index 107.
            const int extra = random.between(0, kLevelsPerStage - 1);
            record.solved[static_cast<std::size_t>(stage * kLevelsPerStage + extra)] = 1;
        }
    }
    record.hints = random.chance(0.3) ? 0 : random.between(1, 30);
    return record;
}

// One stage solved to its last level or the one before, so that the next
// puzzle crosses into the following stage (or ends the game).
SavedRecord nearStageEnd(MonkeyRandom& random, int stage) {
    SavedRecord record = randomProgress(random);
    // 48 or 49, so the loop below leaves the last two levels or the last one as randomProgress
    // made them. Earlier stages are filled completely.
    const int upTo = kLevelsPerStage - random.between(1, 2);
    for (int s = 0; s <= stage; ++s) {
        for (int level = 0; level < (s == stage ? upTo : kLevelsPerStage); ++level) {
            record.solved[static_cast<std::size_t>(s * kLevelsPerStage + level)] = 1;
        }
    }
    return record;
}

}  // namespace

std::vector<std::uint8_t> SavedRecord::bytes() const {
    // The five parts fill the vector without gaps: 12 head, 4 hints, 8 mid, 4 flags and 200 solved
    // bytes make 228.
    std::vector<std::uint8_t> out(kProgressSize);
    std::memcpy(out.data(), head.data(), head.size());
    putInt32(out.data() + kHintOffset, hints);
    std::memcpy(out.data() + 16, mid.data(), mid.size());
    std::memcpy(out.data() + 24, flags.data(), flags.size());
    std::memcpy(out.data() + kSolvedOffset, solved.data(), solved.size());
    return out;
}

SavedRecord savedFieldsOf(const PlayerInfo& info) {
    SavedRecord record;
    std::memcpy(record.head.data(), info.reservedHead, record.head.size());
    record.hints = info.hintCount;
    std::memcpy(record.mid.data(), info.reservedMid, record.mid.size());
    std::memcpy(record.flags.data(), info.reservedFlags, record.flags.size());
    std::memcpy(record.solved.data(), info.levelSolved, record.solved.size());
    return record;
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The stream buffer iterator takes raw bytes without skipping whitespace. An empty file gives
    // an empty vector, which stays distinct from the nullopt of a file that cannot be opened.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string checkSavedFile(const std::vector<std::uint8_t>& bytes) {
    // The length must be settled first, since parseSavedFile reads at fixed offsets. Only the
    // first problem found is returned.
    if (bytes.size() != kProgressSize) {
        return "the progress file has " + std::to_string(bytes.size()) + " bytes, not 228";
    }
    const SavedRecord record = parseSavedFile(bytes);
    if (record.hints < 0) {
        return "the progress file holds " + std::to_string(record.hints) + " hints";
    }
    for (std::size_t i = 0; i < record.solved.size(); ++i) {
        if (record.solved[i] > 1) {
            return "solved mark " + std::to_string(i) + " is " + std::to_string(record.solved[i]);
        }
    }
    return {};
}

// Copies without checking the length, so fewer than 228 bytes would be read past their end. A
// negative hint count is kept as it is, which checkSavedFile needs in order to report it.
SavedRecord parseSavedFile(const std::vector<std::uint8_t>& bytes) {
    SavedRecord record;
    std::memcpy(record.head.data(), bytes.data(), record.head.size());
    record.hints = getInt32(bytes.data() + kHintOffset);
    std::memcpy(record.mid.data(), bytes.data() + 16, record.mid.size());
    std::memcpy(record.flags.data(), bytes.data() + 24, record.flags.size());
    std::memcpy(record.solved.data(), bytes.data() + kSolvedOffset, record.solved.size());
    return record;
}

SavedRecord recordAfterLoading(const std::optional<std::vector<std::uint8_t>>& bytes) {
    SavedRecord record;
    if (!bytes) {
        return record;
    }
    const std::size_t n = bytes->size();
    const std::uint8_t* data = bytes->data();
    if (n >= 12) {
        std::memcpy(record.head.data(), data, 12);
    }
    // Hints and mid form one 12-byte chunk: a file of 20 bytes holds the hint count whole, yet the
    // record keeps 0 hints.
    if (n >= 24) {
        record.hints = std::max(0, getInt32(data + kHintOffset));
        std::memcpy(record.mid.data(), data + 16, 8);
    }
    // Below 28 bytes the flags keep their default of 1. A file of 100 bytes yields 72 solved
    // marks, one of exactly 28 yields none, and bytes past 228 are ignored.
    if (n >= 28) {
        std::memcpy(record.flags.data(), data + 24, 4);
        // Every solved mark that arrived counts, also of a file cut short among them.
        std::memcpy(record.solved.data(), data + kSolvedOffset,
                    std::min(n, kProgressSize) - kSolvedOffset);
    }
    return record;
}

ProgressVariant chooseProgressVariant(MonkeyRandom& random) {
    // The position of a weight is the case number below, and the tenth one lands in default. A new
    // kind needs its weight and its case at the same position.
    static const std::vector<double> kWeights = {45, 8, 15, 8, 5, 3, 3, 4, 3, 2};
    SavedRecord record;
    ProgressVariant variant;
    variant.replace = true;
    switch (random.weighted(kWeights)) {
        case 0:
            variant.name = "kept";
            variant.replace = false;
            return variant;
        case 1:
            variant.name = "none";
            // Replacing with no bytes means the file is to be deleted, unlike "kept", which turns
            // replace off.
            return variant;
        case 2:
            variant.name = "random progress";
            record = randomProgress(random);
            break;
        case 3:
            variant.name = "near a stage's end";
            record = nearStageEnd(random, random.between(0, 2));
            break;
        case 4:
            variant.name = "near the game's end";
            record = nearStageEnd(random, 3);
            break;
        case 5:
            variant.name = "all solved";
            record.solved.fill(1);
            record.hints = random.between(0, 5);
            break;
        case 6:
            variant.name = "negative hints";
            record = randomProgress(random);
            record.hints = random.chance(0.5) ? std::numeric_limits<std::int32_t>::min()
                                              : -random.between(1, 1000);
            break;
        case 7: {
            // A save cut short: the first bytes of a record, whose solved
            // marks that arrived are kept.
            variant.name = "short";
            std::vector<std::uint8_t> bytes = randomProgress(random).bytes();
            // Gives 0 to 227 bytes, so the file is never complete and may end inside any chunk.
            bytes.resize(random.below(kProgressSize));
            variant.bytes = std::move(bytes);
            return variant;
        }
        case 8: {
            variant.name = "long";
            std::vector<std::uint8_t> bytes = randomProgress(random).bytes();
            // Gives 229 to 428 bytes: a whole valid record followed by filler that loading must
            // ignore.
            bytes.resize(kProgressSize + 1 + random.below(200), 0xA5);
            variant.bytes = std::move(bytes);
            return variant;
        }
        default:
            variant.name = "hints at the top of the range";
            record = randomProgress(random);
            record.hints = std::numeric_limits<std::int32_t>::max() - random.between(0, 3);
            break;
    }
    // Reached only by the kinds that leave the switch with break; kept, none, short and long have
    // already returned.
    if (random.chance(0.3)) {
        variant.name += ", odd reserved bytes";
        randomBytes(random, record.head);
        randomBytes(random, record.mid);
        randomBytes(random, record.flags);
    }
    variant.bytes = record.bytes();
    return variant;
}

}  // namespace monkey
