// The integer settings store: 64-bit values kept across reopen, files of the
// 32-bit store read unchanged, every good line of a damaged or hand-edited
// file kept, atomic rewrite.
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::SettingsStore;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;
using test_support::PrintTo;

class SettingsStoreTest : public ::testing::Test {
  protected:
    // Nothing creates this file beforehand: a test that writes no settings.txt starts with a store
    // whose file is missing.
    std::string path() const { return dir.file("settings.txt"); }
    TempDir dir;
};

TEST_F(SettingsStoreTest, MissingFileReadsAsEmptyAndAbsentKeyGivesTheDefault) {
    SettingsStore store(path());
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(store.getInteger("rate_time"), 0);
    // The default is the caller's and belongs to that one call; without a second argument it is 0.
    EXPECT_EQ(store.getInteger("rate_time", -7), -7);
}

TEST_F(SettingsStoreTest, ValuesAreKeptAcrossReopen) {
    {
        SettingsStore store(path());
        EXPECT_TRUE(store.setInteger("rate_time", 1700000900));
        EXPECT_TRUE(store.setInteger("low", INT32_MIN));
        // The second value for the key replaces the first, so the reopened store has two entries
        // and not three. 2147483647 is INT32_MAX, the upper edge of the 32-bit range.
        EXPECT_TRUE(store.setInteger("rate_time", 2147483647));
    }
    SettingsStore reopened(path());
    EXPECT_EQ(reopened.entries(),
              (std::map<std::string, std::int64_t>{{"low", INT32_MIN}, {"rate_time", INT32_MAX}}));
}

TEST_F(SettingsStoreTest, ValuesPast32BitsAreKeptAcrossReopen) {
    // 2'147'540'903 is 57'256 above INT32_MAX, so it would not survive a 32-bit step on the way to
    // the file or back. The other two are the ends of the 64-bit range.
    const std::map<std::string, std::int64_t> values = {
        {"after2038", 2'147'540'903}, {"high", INT64_MAX}, {"low", INT64_MIN}};
    {
        SettingsStore store(path());
        for (const auto& [key, value] : values) {
            EXPECT_TRUE(store.setInteger(key, value));
        }
    }
    EXPECT_EQ(SettingsStore(path()).entries(), values);
    // The exact text fixes the format: key=value, each line ended by a single newline, the keys in
    // sorted order.
    EXPECT_EQ(dir.read("settings.txt"),
              "after2038=2147540903\nhigh=9223372036854775807\nlow=-9223372036854775808\n");
}

TEST_F(SettingsStoreTest, FileOfThe32BitStoreReadsBackUnchanged) {
    const std::string earlier = "low=-2147483648\nrate_time=1700000903\n";
    dir.write("settings.txt", earlier);
    SettingsStore store(path());
    EXPECT_EQ(store.entries(), (std::map<std::string, std::int64_t>{{"low", INT32_MIN},
                                                                    {"rate_time", 1'700'000'903}}));
    // Setting the value that is already there must leave the same bytes, so a file from the 32-bit
    // store does not change its form when it is saved.
    EXPECT_TRUE(store.setInteger("rate_time", 1'700'000'903));
    EXPECT_EQ(dir.read("settings.txt"), earlier);
}

TEST_F(SettingsStoreTest, KeysThatCannotBeStoredAreRefused) {
    SettingsStore store(path());
    // Each key would spoil the line format. "a=b" with the value 1 would become a=b=1, where the
    // end of the key is no longer clear, and "two\nlines" would be split over two lines.
    for (const char* key : {"", "a=b", "two\nlines", "cr\r"}) {
        EXPECT_FALSE(store.setInteger(key, 1)) << key;
    }
    // A refused key is not kept in memory either, unlike a value whose write to disk failed.
    EXPECT_TRUE(store.entries().empty());
}

struct FileCase {
    const char* name;
    // A std::string rather than a const char*, because one case holds a zero byte.
    std::string file;
    std::map<std::string, std::int64_t> read;
};

class SettingsFileLines : public SettingsStoreTest,
                          public ::testing::WithParamInterface<FileCase> {};

TEST_P(SettingsFileLines, EveryGoodLineIsKeptAndTheRestSkipped) {
    dir.write("settings.txt", GetParam().file);
    SettingsStore store(path());
    EXPECT_EQ(store.entries(), GetParam().read);
    // Saving one more value rewrites the file from the entries that were kept. The key zz is in
    // none of the cases, so the expected result is the read map plus this entry.
    EXPECT_TRUE(store.setInteger("zz", 5));
    std::map<std::string, std::int64_t> rewritten = GetParam().read;
    rewritten["zz"] = 5;
    EXPECT_EQ(SettingsStore(path()).entries(), rewritten);
    EXPECT_EQ(dir.read("settings.txt").find('\r'), std::string::npos) << "written clean";
}

// In BadNumbers, c is one above INT64_MAX and d one below INT64_MIN, and both are skipped rather
// than clamped; e fails for its leading space. In CrAloneIsNoLineEnd the text up to the newline is
// one line, whose value "1\rb=2" is no number. For a repeated key the first good line wins: a=1
// before a=2 gives 1, but a=abc does not count, so a=2 after it does. BinaryBytes passes its
// length of 10, since the literal would otherwise end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileLines,
    ::testing::Values(
        // The rate prompt's schedule and the colour-mark switch, around the
        // lines that once emptied the whole store.
        FileCase{"BlankLine",
                 "colour_marks=1\n\nrate_time=1708640000\n",
                 {{"colour_marks", 1}, {"rate_time", 1'708'640'000}}},
        FileCase{"CrLfLines",
                 "colour_marks=1\r\nrate_time=1708640000\r\n",
                 {{"colour_marks", 1}, {"rate_time", 1'708'640'000}}},
        FileCase{"OneCrLfLine",
                 "colour_marks=1\nrate_time=-3\r\n",
                 {{"colour_marks", 1}, {"rate_time", -3}}},
        FileCase{"LastLineUnended", "a=1\nb=2", {{"a", 1}, {"b", 2}}},
        FileCase{"CutShortInTheLastKey", "a=1\nrate_ti", {{"a", 1}}},
        FileCase{"BadNumbers",
                 "a=12x\nb=\nc=9223372036854775808\nd=-9223372036854775809\ne= 4\nok=7\n",
                 {{"ok", 7}}},
        FileCase{"BadKeys", "rate_time\n=5\nc\r=1\nok=7\n", {{"ok", 7}}},
        FileCase{"CrAloneIsNoLineEnd", "a=1\rb=2\nok=7\n", {{"ok", 7}}},
        FileCase{"FirstOfTwoLinesForAKeyCounts", "a=1\na=2\n", {{"a", 1}}},
        FileCase{"BadLineDoesNotHideALaterGoodOne", "a=abc\na=2\n", {{"a", 2}}},
        FileCase{"BinaryBytes", std::string("a=1\0\xff\nb=2\n", 10), {{"b", 2}}},
        FileCase{"Nothing", "", {}}, FileCase{"OnlyBlankLines", "\n\r\n\n", {}}),
    test_support::CaseName{});

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    // Puts the value 1 on disk with working file operations, the state that each failed write
    // below must leave intact.
    SettingsStore(path()).setInteger("rate_time", 1);
    for (const FileStep step :
         {FileStep::Open, FileStep::Write, FileStep::Sync, FileStep::Close, FileStep::Rename}) {
        // A new fault for each step, declared before the store so that it outlives it.
        FaultInjectingFileOps ops(step);
        SettingsStore store(path(), ops);
        EXPECT_FALSE(store.setInteger("rate_time", 2)) << step;
        EXPECT_EQ(store.getInteger("rate_time"), 2) << step;
        // A fresh store without the fault reads what is really on disk: still 1, while the store
        // that failed to save goes on answering 2.
        EXPECT_EQ(SettingsStore(path()).getInteger("rate_time"), 1) << step;
    }
}

TEST(SettingsStoreInstance, LivesInTheWritableFolder) {
    TempDir dir;
    engine::FileUtils::instance().setWritablePath(dir.path());
    // An instance made by an earlier test would still have that test's folder. The reset comes
    // after the new path is set, so the next instance() starts from it.
    SettingsStore::resetInstance();
    SettingsStore::instance().setInteger("rate_time", 42);
    EXPECT_EQ(dir.read("settings.txt"), "rate_time=42\n");
    // Both singletons are dropped so that later tests in this process do not go on using a folder
    // that is about to be removed.
    SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
}

}  // namespace
