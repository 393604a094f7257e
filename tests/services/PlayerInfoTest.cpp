// The player's record and its 228-byte progress file.
#include "services/PlayerInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/CapturedWarnings.h"
#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/Unprivileged.h"
#include "tests/support/NamedCase.h"

namespace {

using pexiro::testing::CapturedWarnings;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;
using test_support::PrintTo;

constexpr std::size_t kFileSize = 228;

// The bytes of a fresh store's file.
std::string freshFile() {
    std::string bytes(kFileSize, '\0');
    bytes.replace(24, 4, "\x01\x01\x01\x01");
    return bytes;
}

// A full file with every byte telling where it came from.
std::string distinctFile(std::int32_t hints) {
    std::string bytes(kFileSize, '\0');
    for (std::size_t i = 0; i < kFileSize; ++i) {
        bytes[i] = static_cast<char>(0x80 | (i % 0x7F));
    }
    const auto h = static_cast<std::uint32_t>(hints);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[12 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A record whose saved fields all differ from any file above.
PlayerInfo sentinelRecord() {
    PlayerInfo record;
    std::memset(record.reservedHead, 0x11, sizeof record.reservedHead);
    record.hintCount = 3;
    std::memset(record.reservedMid, 0x22, sizeof record.reservedMid);
    std::memset(record.reservedFlags, 0x33, sizeof record.reservedFlags);
    std::memset(record.levelSolved, 0x44, sizeof record.levelSolved);
    return record;
}

std::string savedBytes(const PlayerInfo& r) {
    std::string out(reinterpret_cast<const char*>(r.reservedHead), sizeof r.reservedHead);
    const auto h = static_cast<std::uint32_t>(r.hintCount);
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    out.append(reinterpret_cast<const char*>(r.reservedMid), sizeof r.reservedMid);
    out.append(reinterpret_cast<const char*>(r.reservedFlags), sizeof r.reservedFlags);
    out.append(reinterpret_cast<const char*>(r.levelSolved), sizeof r.levelSolved);
    return out;
}

class PlayerInfoTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::FileUtils::instance().setWritablePath(dir.path()); }
    void TearDown() override { engine::FileUtils::resetInstance(); }

    std::string file() const { return dir.read("pexiro.dat"); }
    void writeFile(const std::string& bytes) const { dir.write("pexiro.dat", bytes); }

    TempDir dir;
};

TEST_F(PlayerInfoTest, FreshRecordSavesTheDefaultFile) {
    const PlayerInfo record;
    EXPECT_EQ(record.curLevel, 0);
    EXPECT_EQ(record.curStage, 0);
    EXPECT_FALSE(record.nightMode);
    record.Save();
    EXPECT_EQ(file(), freshFile());
}

TEST_F(PlayerInfoTest, MissingFileFailsAndChangesNothing) {
    PlayerInfo record = sentinelRecord();
    EXPECT_FALSE(record.Load());
    EXPECT_EQ(savedBytes(record), savedBytes(sentinelRecord()));
}

struct LoadCase {
    const char* name;
    std::string bytes;
    bool loaded;
    std::size_t takenOver;  // bytes of the file that ended up in the record
    std::int32_t hints;     // hintCount afterwards
};

class PlayerInfoLoad : public PlayerInfoTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PlayerInfoLoad, TakesOverTheWholeChunks) {
    const LoadCase& c = GetParam();
    writeFile(c.bytes);
    PlayerInfo record = sentinelRecord();
    record.curLevel = 7;
    record.curStage = 2;
    record.nightMode = true;
    EXPECT_EQ(record.Load(), c.loaded);

    std::string expected = savedBytes(sentinelRecord());
    expected.replace(0, c.takenOver, c.bytes.substr(0, c.takenOver));
    const auto h = static_cast<std::uint32_t>(c.hints);
    for (std::size_t i = 0; i < 4; ++i) {
        expected[12 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
    }
    EXPECT_EQ(savedBytes(record), expected);
    EXPECT_EQ(record.hintCount, c.hints);
    EXPECT_EQ(record.curLevel, 7);
    EXPECT_EQ(record.curStage, 2);
    EXPECT_TRUE(record.nightMode);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerInfoLoad,
    ::testing::Values(
        LoadCase{"Full", distinctFile(9), true, 228, 9},
        LoadCase{"NegativeHints", distinctFile(-5), true, 228, 0},
        LoadCase{"ZeroHints", distinctFile(0), true, 228, 0},
        LoadCase{"Long300", distinctFile(12) + std::string(72, '\x7f'), true, 228, 12},
        // Cut among the solved marks: those that arrived are kept.
        LoadCase{"Short100", distinctFile(4).substr(0, 100), false, 100, 4},
        LoadCase{"Short100NegativeHints", distinctFile(-2).substr(0, 100), false, 100, 0},
        LoadCase{"OneByteShort", distinctFile(4).substr(0, 227), false, 227, 4},
        LoadCase{"OneMark", distinctFile(4).substr(0, 29), false, 29, 4},
        LoadCase{"NoMarks", distinctFile(4).substr(0, 28), false, 28, 4},
        LoadCase{"HintChunkCut", distinctFile(4).substr(0, 20), false, 12, 3},
        LoadCase{"FlagsCut", distinctFile(4).substr(0, 26), false, 24, 4},
        LoadCase{"HeadCut", distinctFile(4).substr(0, 11), false, 0, 3},
        LoadCase{"Empty", "", false, 0, 3}),
    test_support::CaseName{});

TEST_F(PlayerInfoTest, LongFileIsCutTo228BytesByTheNextSave) {
    writeFile(distinctFile(1) + std::string(72, 'x'));
    PlayerInfo record;
    ASSERT_TRUE(record.Load());
    record.Save();
    EXPECT_EQ(file(), distinctFile(1));
}

TEST_F(PlayerInfoTest, NegativeHintsAreSavedAsZero) {
    writeFile(distinctFile(-5));
    PlayerInfo record;
    ASSERT_TRUE(record.Load());
    record.Save();
    EXPECT_EQ(file(), distinctFile(0));
}

TEST_F(PlayerInfoTest, SaveAndLoadKeepTheSavedFieldsOnly) {
    PlayerInfo record;
    record.hintCount = 0x01020304;
    record.levelSolved[1][0] = 1;
    record.levelSolved[3][49] = 1;
    record.reservedHead[5] = 0xAB;
    record.curLevel = 12;
    record.curStage = 3;
    record.nightMode = true;
    record.Save();
    const std::string bytes = file();
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(bytes.substr(12, 4), "\x04\x03\x02\x01");  // little-endian
    EXPECT_EQ(bytes[28 + 50], 1);
    EXPECT_EQ(bytes[kFileSize - 1], 1);  // level 49 of stage 3 is the last byte

    PlayerInfo restarted;
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(savedBytes(restarted), savedBytes(record));
    EXPECT_EQ(restarted.curLevel, 0);
    EXPECT_EQ(restarted.curStage, 0);
    EXPECT_FALSE(restarted.nightMode);
}

TEST_F(PlayerInfoTest, SaveToAFolderThatDoesNotExistWritesNothing) {
    engine::FileUtils::instance().setWritablePath(dir.file("missing"));
    PlayerInfo record;
    record.Save();
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

struct SaveFailure {
    const char* name;
    FileStep step;
    int occurrence;
};

class PlayerInfoSaveFailure : public PlayerInfoTest,
                              public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(PlayerInfoSaveFailure, LeavesThePreviousFileWhole) {
    writeFile(distinctFile(6));
    PlayerInfo record;
    ASSERT_TRUE(record.Load());
    record.hintCount = 7;
    record.levelSolved[2][10] = 1;
    FaultInjectingFileOps ops(GetParam().step, GetParam().occurrence);
    record.Save(ops);
    EXPECT_TRUE(ops.fired());
    EXPECT_EQ(file(), distinctFile(6));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pexiro.dat"}) << "no temporary file";

    record.Save();  // the next save goes through
    EXPECT_EQ(file(), savedBytes(record));
}

INSTANTIATE_TEST_SUITE_P(EachStep, PlayerInfoSaveFailure,
                         ::testing::Values(SaveFailure{"open1", FileStep::Open, 1},
                                           SaveFailure{"write1", FileStep::Write, 1},
                                           SaveFailure{"write2", FileStep::Write, 2},
                                           SaveFailure{"write3", FileStep::Write, 3},
                                           SaveFailure{"write4", FileStep::Write, 4},
                                           SaveFailure{"sync1", FileStep::Sync, 1},
                                           SaveFailure{"close1", FileStep::Close, 1},
                                           SaveFailure{"rename1", FileStep::Rename, 1}),
                         test_support::CaseName{});

TEST_F(PlayerInfoTest, FailedFirstSaveLeavesNoFile) {
    PlayerInfo record;
    FaultInjectingFileOps ops(FileStep::Rename);
    record.Save(ops);
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(PlayerInfoTest, FailedSavesAreReportedOncePerCause) {
    PlayerInfo record;
    CapturedWarnings warnings;
    for (const FileStep step : {FileStep::Rename, FileStep::Rename, FileStep::Sync}) {
        FaultInjectingFileOps ops(step);
        record.Save(ops);
    }
    ASSERT_EQ(warnings.lines().size(), 2u);
    EXPECT_NE(warnings.lines()[0].find(dir.file("pexiro.dat")), std::string::npos)
        << warnings.lines()[0];
}

TEST_F(PlayerInfoTest, LinkedProgressFileIsSavedThroughTheLink) {
    dir.write("elsewhere/progress.bin", distinctFile(2));
    std::filesystem::create_symlink("elsewhere/progress.bin", dir.file("pexiro.dat"));
    PlayerInfo record;
    ASSERT_TRUE(record.Load());
    record.hintCount = 8;
    record.Save();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("pexiro.dat")));
    EXPECT_EQ(dir.read("elsewhere/progress.bin"), distinctFile(8));
}

TEST_F(PlayerInfoTest, ReadOnlyProgressFileIsNeverReplaced) {
    writeFile(distinctFile(2));
    std::filesystem::permissions(dir.file("pexiro.dat"), std::filesystem::perms{0444});
    PlayerInfo record;
    ASSERT_TRUE(record.Load());
    record.hintCount = 8;
    CapturedWarnings warnings;
    record.Save();
    record.Save();
    EXPECT_EQ(file(), distinctFile(2));
    EXPECT_EQ(warnings.lines().size(), 1u);
}

struct SetAsideCase {
    const char* name;
    std::optional<std::string> progress;  // pexiro.dat before, if any
    std::optional<std::string> damaged;   // pexiro.dat.damaged before, if any
    std::multiset<std::string> kept;      // the damaged files afterwards
};

class PlayerInfoSetAside : public PlayerInfoTest,
                           public ::testing::WithParamInterface<SetAsideCase> {};

TEST_P(PlayerInfoSetAside, KeepsEveryUnreadFileBesideTheFreshOne) {
    const SetAsideCase& c = GetParam();
    if (c.progress) {
        writeFile(*c.progress);
    }
    if (c.damaged) {
        dir.write("pexiro.dat.damaged", *c.damaged);
    }
    PlayerInfo record;
    ASSERT_FALSE(record.Load());
    EXPECT_TRUE(record.SetAsideUnreadableFile());
    record.Save();
    EXPECT_EQ(file(), savedBytes(record));
    std::multiset<std::string> kept;
    for (const std::string& name : dir.names()) {
        if (name != "pexiro.dat") {
            EXPECT_TRUE(name.starts_with("pexiro.dat.damaged")) << name;
            kept.insert(dir.read(name));
        }
    }
    EXPECT_EQ(kept, c.kept);
    if (c.damaged) {
        EXPECT_EQ(dir.read("pexiro.dat.damaged"), *c.damaged) << "the older one keeps its name";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PlayerInfoSetAside,
    ::testing::Values(SetAsideCase{"Short100",
                                   distinctFile(4).substr(0, 100),
                                   std::nullopt,
                                   {distinctFile(4).substr(0, 100)}},
                      SetAsideCase{"EmptyBesideAnOlderDamagedFile", "", "older", {"older", ""}},
                      SetAsideCase{"ShortBesideAnOlderDamagedFile",
                                   distinctFile(2).substr(0, 27),
                                   "older",
                                   {"older", distinctFile(2).substr(0, 27)}},
                      SetAsideCase{
                          "NoFileLeavesAnOlderDamagedFile", std::nullopt, "older", {"older"}},
                      SetAsideCase{"NoFileMakesNoDamagedFile", std::nullopt, std::nullopt, {}}),
    test_support::CaseName{});

TEST_F(PlayerInfoTest, UnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    writeFile(distinctFile(4).substr(0, 100));
    PlayerInfo record;
    ASSERT_FALSE(record.Load());
    CapturedWarnings warnings;
    FaultInjectingFileOps ops(FileStep::Rename, 1, EACCES);
    EXPECT_FALSE(record.SetAsideUnreadableFile(ops));
    record.hintCount = 9;
    record.Save();
    record.Save();
    EXPECT_EQ(file(), distinctFile(4).substr(0, 100));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pexiro.dat"});
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find("saves nothing over it"), std::string::npos)
        << warnings.lines()[0];
}

// In a folder that takes no new files, with real permissions.
struct ReadOnlyFolderCase {
    const char* name;
    std::string progress;  // pexiro.dat before
    bool loads;
    bool rewritten;  // else left as it was
};

class PlayerInfoUnprivileged : public PlayerInfoTest,
                               public ::testing::WithParamInterface<ReadOnlyFolderCase> {};

TEST_P(PlayerInfoUnprivileged, ReadOnlyFolderKeepsTheRecordWritableAndTheDamagedOneWhole) {
    if (pexiro::testing::ranUnprivileged()) {
        return;
    }
    const ReadOnlyFolderCase& c = GetParam();
    writeFile(c.progress);
    PlayerInfo record;
    const pexiro::testing::ReadOnlyFolder readOnly(dir.path());
    ASSERT_TRUE(readOnly.refusesNewFiles()) << "this user writes through folder permissions";
    ASSERT_EQ(record.Load(), c.loads);
    if (!c.loads) {
        EXPECT_FALSE(record.SetAsideUnreadableFile());
    }
    record.hintCount = 9;
    record.levelSolved[1][2] = 1;
    record.Save();
    EXPECT_EQ(file(), c.rewritten ? savedBytes(record) : c.progress);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pexiro.dat"});
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlayerInfoUnprivileged,
    ::testing::Values(ReadOnlyFolderCase{"WholeRecordIsSaved", distinctFile(3), true, true},
                      ReadOnlyFolderCase{"DamagedRecordStays", distinctFile(3).substr(0, 100),
                                         false, false}),
    test_support::CaseName{});

struct LastLevelCase {
    const char* name;
    std::vector<std::pair<int, int>> solved;  // (stage, level)
    bool everyLevel;
    int stage;
    int expected;
};

class GetLastLevel : public ::testing::TestWithParam<LastLevelCase> {};

TEST_P(GetLastLevel, FindsTheFirstUnsolvedLevel) {
    const LastLevelCase& c = GetParam();
    PlayerInfo record;
    if (c.everyLevel) {
        std::memset(record.levelSolved, 1, sizeof record.levelSolved);
    }
    for (const auto& [stage, level] : c.solved) {
        record.levelSolved[stage][level] = 1;
    }
    EXPECT_EQ(record.GetLastLevel(c.stage), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Records, GetLastLevel,
    ::testing::Values(
        LastLevelCase{"NothingSolved", {}, false, 0, 0},
        LastLevelCase{"GapStopsTheScan", {{1, 0}, {1, 1}, {1, 2}, {1, 4}}, false, 1, 3},
        LastLevelCase{"OtherStagesDoNotCount", {{0, 0}, {2, 0}}, false, 1, 0},
        LastLevelCase{"AllSolved", {}, true, 3, 50},
        LastLevelCase{"SumOverStages", {{0, 0}, {0, 1}, {2, 0}, {3, 1}}, false, -1, 3},
        LastLevelCase{"SumWhenEverythingIsSolved", {}, true, -1, 200}),
    test_support::CaseName{});

TEST(PlayerInfoSingleton, CreateOnceThenKeepsTheRecord) {
    ASSERT_TRUE(PlayerInfo::Create());
    PlayerInfo* record = PlayerInfo::share();
    ASSERT_NE(record, nullptr);
    record->hintCount = 42;
    EXPECT_TRUE(PlayerInfo::Create());
    EXPECT_EQ(PlayerInfo::share(), record);
    EXPECT_EQ(PlayerInfo::share()->hintCount, 42);
}

TEST(PlayerInfoSingleton, FontColourFollowsTheScheme) {
    ASSERT_TRUE(PlayerInfo::Create());
    PlayerInfo& record = *PlayerInfo::share();
    record.nightMode = false;
    EXPECT_EQ(record.GetFontColor(), (engine::Color3B{81, 93, 106}));
    record.nightMode = true;
    EXPECT_EQ(record.GetFontColor(), (engine::Color3B{218, 237, 241}));
    record.nightMode = false;
}

}  // namespace
