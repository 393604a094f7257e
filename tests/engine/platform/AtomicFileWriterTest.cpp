// An atomic write leaves either the old file or the new one, whichever step
// fails.
#include "engine/platform/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"

namespace {

using engine::AtomicFileWriter;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;

// Makes both write calls even when the first one fails, since the second stands first in the
// return expression. The commit is reached only when both succeeded, so true means that every step
// did. The writer is destroyed on return, before the caller looks at the folder.
bool writeInTwoParts(const std::string& path, const std::string& a, const std::string& b,
                     engine::FileOps& ops) {
    AtomicFileWriter writer(path, ops);
    const bool wrote = writer.write(a.data(), a.size());
    return writer.write(b.data(), b.size()) && wrote && writer.commit();
}

TEST(AtomicFileWriter, ReplacesTheFileWhenEveryStepSucceeds) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "new ", "one", engine::systemFileOps()));
    EXPECT_EQ(dir.read("f.txt"), "new one");
    // The temporary is looked for under the target's name plus ".tmp". If the writer's suffix
    // changes, these checks must follow, or they pass without testing anything.
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.txt.tmp")));
}

TEST(AtomicFileWriter, CreatesAMissingFile) {
    TempDir dir;
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "a", "b", engine::systemFileOps()));
    EXPECT_EQ(dir.read("f.txt"), "ab");
}

TEST(AtomicFileWriter, DroppedBeforeCommitLeavesTheOldFile) {
    TempDir dir;
    dir.write("f.txt", "old");
    {
        // The inner scope destroys the writer without a commit, so the checks below see what its
        // destructor left.
        AtomicFileWriter writer(dir.file("f.txt"));
        EXPECT_TRUE(writer.write("new", 3));
    }
    EXPECT_EQ(dir.read("f.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.txt.tmp")));
}

TEST(AtomicFileWriter, SyncsTheFolderAfterTheRename) {
    TempDir dir;
    dir.write("f.txt", "old");
    // Built without a step, it has occurrence 0, which its count from 1 never meets, so nothing
    // fails.
    FaultInjectingFileOps ops;
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    // The sync must come before the rename, so that the name never points at contents not yet on
    // disk. The folder's sync comes last because it makes the rename itself durable.
    EXPECT_EQ(ops.steps(), (std::vector<FileStep>{FileStep::Open, FileStep::Write, FileStep::Write,
                                                  FileStep::Sync, FileStep::Close, FileStep::Rename,
                                                  FileStep::SyncFolder}));
    EXPECT_EQ(ops.syncedFolders(), std::vector<std::string>{dir.path()});
}

// By this step the rename is done, so a false result here does not mean that the old contents
// survive.
TEST(AtomicFileWriter, FailedFolderSyncIsReportedWithTheNewFileInPlace) {
    TempDir dir;
    dir.write("f.txt", "old");
    FaultInjectingFileOps ops(FileStep::SyncFolder);
    EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    EXPECT_TRUE(ops.fired());
    EXPECT_EQ(dir.read("f.txt"), "new one");
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.txt.tmp")));
}

// Gives the digits without a prefix: 0640 becomes "640".
std::string octal(std::filesystem::perms permissions) {
    std::ostringstream text;
    text << std::oct << static_cast<unsigned>(permissions);
    return text.str();
}

class AtomicFileWriterPermissions : public ::testing::TestWithParam<std::filesystem::perms> {};

TEST_P(AtomicFileWriterPermissions, NewFileKeepsTheOldOnes) {
    TempDir dir;
    const std::string path = dir.write("f.txt", "old");
    // The mode is set after the contents are written, as a file with mode 0444 could refuse the
    // writing.
    std::filesystem::permissions(path, GetParam());
    EXPECT_TRUE(writeInTwoParts(path, "new ", "one", engine::systemFileOps()));
    EXPECT_EQ(dir.read("f.txt"), "new one");
    EXPECT_EQ(octal(std::filesystem::status(path).permissions()), octal(GetParam()));
}

// Under the common umask 022 a new file would get 0644, which is none of these, so the mode has to
// be carried over. The 0444 case works because a rename needs write permission on the folder, not
// on the file.
INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileWriterPermissions,
                         ::testing::Values(std::filesystem::perms{0600},
                                           std::filesystem::perms{0640},
                                           std::filesystem::perms{0444},
                                           std::filesystem::perms{0664}),
                         [](const ::testing::TestParamInfo<std::filesystem::perms>& tested) {
                             return "Mode" + octal(tested.param);
                         });

struct Failure {
    FileStep step;
    // Counts calls of this step alone, from 1: Write with 2 lets "new " through and fails on
    // "one", after 3 / 2 = 1 byte of it.
    int occurrence;
};

class AtomicFileWriterFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(AtomicFileWriterFailure, OldFileStaysWholeAndNoTemporaryIsLeft) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    FaultInjectingFileOps ops(GetParam().step, GetParam().occurrence);
    EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    // Shows that the chosen step was reached, and that false did not come from some other failure.
    EXPECT_TRUE(ops.fired());
    EXPECT_EQ(dir.read("f.txt"), "old contents");
    EXPECT_FALSE(std::filesystem::exists(dir.file("f.txt.tmp")));
}

// SyncFolder is left out because it fails after the rename, when the old contents are already
// replaced.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicFileWriterFailure,
                         ::testing::Values(Failure{FileStep::Open, 1}, Failure{FileStep::Write, 1},
                                           Failure{FileStep::Write, 2}, Failure{FileStep::Sync, 1},
                                           Failure{FileStep::Close, 1},
                                           Failure{FileStep::Rename, 1}),
                         [](const ::testing::TestParamInfo<Failure>& tested) {
                             // Joins step and occurrence, as in "write2", which keeps the two
                             // Write cases apart; test names must be unique.
                             std::ostringstream name;
                             name << tested.param.step << tested.param.occurrence;
                             return name.str();
                         });

}  // namespace
