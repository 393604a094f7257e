// The boards-of-the-day file on disk: saved and read back, a missing file is
// a fresh record, a damaged one is set aside whole (and never saved over
// when it cannot be), and the progress file beside it is never touched.
#include <gtest/gtest.h>

#include <string>

#include "services/DailyRecordFile.h"
#include "tests/engine/platform/CapturedWarnings.h"
#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"

namespace {

using pexiro::testing::CapturedWarnings;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;

// Two days in a row for one difficulty, giving a streak of 2 and a best time of 60, so the record
// can't be mistaken for a fresh one.
daily::DailyRecord Played() {
    daily::DailyRecord record;
    daily::RecordSolve(record.progress[1], 20820, 75);
    daily::RecordSolve(record.progress[1], 20821, 60);
    return record;
}

class DailyRecordFileTest : public ::testing::Test {
  protected:
    // Must stay declared before file, whose initializer reads the directory's path; members are
    // built in the order of their declaration.
    TempDir dir;
    DailyRecordFile file{dir.path() + "/"};
};

TEST_F(DailyRecordFileTest, MissingFileIsAFreshRecordAndWritesNothing) {
    EXPECT_EQ(file.Load(), daily::DailyRecord{});
    EXPECT_TRUE(dir.names().empty());
}

TEST_F(DailyRecordFileTest, SavedRecordReadsBack) {
    file.Save(Played());
    // Exactly one name is expected, so a save must leave no helper file behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"pexiro-daily.txt"}));
    // Read through a second object, so the record has to come from the disk and not from anything
    // the first one remembers.
    EXPECT_EQ(DailyRecordFile(dir.path() + "/").Load(), Played());
}

// Load moves the bad bytes aside and warns once. After that the file's name is free, so the same
// object may save again, and that save must leave the copy that was set aside as it is.
TEST_F(DailyRecordFileTest, DamagedFileIsSetAsideWholeAndTheNextSaveIsFresh) {
    const std::string damaged = "pexiro-daily 1\neasy 5 3\n";
    dir.write("pexiro-daily.txt", damaged);
    const CapturedWarnings warnings;
    EXPECT_EQ(file.Load(), daily::DailyRecord{});
    EXPECT_EQ(dir.read("pexiro-daily.txt.damaged"), damaged);
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find("kept as"), std::string::npos) << warnings.lines()[0];
    file.Save(Played());
    EXPECT_EQ(DailyRecordFile(dir.path() + "/").Load(), Played());
    EXPECT_EQ(dir.read("pexiro-daily.txt.damaged"), damaged);
}

TEST_F(DailyRecordFileTest, OversizedFileIsDamaged) {
    const std::string record = daily::EncodeDailyRecord(Played());
    // A valid record comes first, and the newlines alone already reach kMaxBytes, so the total is
    // over the limit by the record's length. The copy set aside must still hold all of it.
    const std::string big = record + std::string(DailyRecordFile::kMaxBytes, '\n');
    dir.write("pexiro-daily.txt", big);
    EXPECT_EQ(file.Load(), daily::DailyRecord{});
    EXPECT_EQ(dir.read("pexiro-daily.txt.damaged"), big);
}

// The save uses ordinary file operations and would succeed if tried. It has to be held back by
// what the same object remembers from the failed rename, or the only copy of the damaged file
// would be lost.
TEST_F(DailyRecordFileTest, DamagedFileThatCannotBeSetAsideIsNeverSavedOver) {
    dir.write("pexiro-daily.txt", "not a record");
    FaultInjectingFileOps failingRename(FileStep::Rename);
    const CapturedWarnings warnings;
    EXPECT_EQ(file.Load(failingRename), daily::DailyRecord{});
    file.Save(Played());
    EXPECT_EQ(dir.read("pexiro-daily.txt"), "not a record");
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_NE(warnings.lines()[0].find("saves nothing over it"), std::string::npos)
        << warnings.lines()[0];
}

TEST_F(DailyRecordFileTest, FailedSaveKeepsTheOldRecord) {
    file.Save(Played());
    FaultInjectingFileOps failingWrite(FileStep::Write);
    daily::DailyRecord more = Played();
    // Makes the second record differ from the first, so the final comparison can tell which of the
    // two is on the disk.
    daily::RecordSolve(more.progress[0], 20822, 30);
    // The write fails partway through saving, so the old file must not be emptied or replaced
    // before the new bytes are written.
    file.Save(more, failingWrite);
    EXPECT_EQ(DailyRecordFile(dir.path() + "/").Load(), Played());
}

}  // namespace
