// The monkey's model of loading a progress file must match PlayerInfo::Load,
// or its invariants would report faults that are not there (or miss some).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "services/PlayerInfo.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/monkey/ProgressFile.h"

namespace {

// Points the game's file access at a temporary folder for each test, so that no real save is read
// or overwritten. The instance is reset before and after, which keeps the path from leaking into
// other tests.
class ProgressFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setWritablePath(data_.path() + "/");
        PlayerInfo::Create();
    }
    void TearDown() override { engine::FileUtils::resetInstance(); }

    // What PlayerInfo makes of `bytes` when it loads them into a fresh record.
    monkey::SavedRecord loadedByTheGame(const std::optional<std::vector<std::uint8_t>>& bytes) {
        const std::string path = data_.file(PlayerInfo::kFileName);
        // Without this, the case with no bytes would load the file of the previous round.
        std::filesystem::remove(path);
        if (bytes) {
            monkey::writeFileBytes(path, *bytes);
        }
        PlayerInfo& info = *PlayerInfo::share();
        // The shared record is cleared in place, since a short file leaves some fields untouched
        // and they would keep the values loaded before.
        info = PlayerInfo{};
        info.Load();
        return monkey::savedFieldsOf(info);
    }

    pexiro::testing::TempDir data_;
};

TEST_F(ProgressFileTest, ModelOfLoadingAgreesWithTheGameForEveryVariant) {
    // The fixed seed makes a failing variant come up again on the next run.
    monkey::MonkeyRandom random(7);
    for (int i = 0; i < 300; ++i) {
        const monkey::ProgressVariant variant = monkey::chooseProgressVariant(random);
        if (!variant.replace) {
            continue;
        }
        SCOPED_TRACE(variant.name + ", " +
                     (variant.bytes ? std::to_string(variant.bytes->size()) : "no") + " bytes");
        EXPECT_EQ(loadedByTheGame(variant.bytes), monkey::recordAfterLoading(variant.bytes));
    }
}

TEST_F(ProgressFileTest, ModelTakesOverEachWholeChunkOfAShortFile) {
    std::vector<std::uint8_t> full = monkey::SavedRecord{}.bytes();
    for (std::size_t i = 0; i < full.size(); ++i) {
        // Multiplying by 7 gives 228 different bytes, so a shifted copy shows. Bytes 12 to 15
        // become 87, 94, 101 and 108, a positive hint count that the clamp to 0 leaves alone.
        full[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    // The sizes lie on and just below each chunk end: 12, 24, 28 and 228. 300 adds a tail.
    for (const std::size_t size : {0u, 11u, 12u, 23u, 24u, 27u, 28u, 227u, 228u, 300u}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes = full;
        bytes.resize(size, 0x5A);
        EXPECT_EQ(loadedByTheGame(bytes), monkey::recordAfterLoading(bytes));
    }
}

TEST(SavedFileCheck, RejectsWhatNoSaveWrites) {
    monkey::SavedRecord record;
    record.hints = 3;
    record.solved[17] = 1;
    EXPECT_EQ(monkey::checkSavedFile(record.bytes()), "");
    std::vector<std::uint8_t> longer = record.bytes();
    longer.push_back(0);
    EXPECT_NE(monkey::checkSavedFile(longer), "");
    record.hints = -1;
    EXPECT_NE(monkey::checkSavedFile(record.bytes()), "");
    // Put right again, so that the solved mark below is the one thing wrong.
    record.hints = 0;
    record.solved[3] = 2;
    EXPECT_NE(monkey::checkSavedFile(record.bytes()), "");
}

}  // namespace
