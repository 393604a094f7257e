// An atomic write leaves either the old file or the new one, whichever step
// fails; it saves through links, leaves read-only files alone, steps over
// what earlier runs left, rewrites in place where the folder takes no new
// files, and says what went wrong once.
#include "engine/platform/AtomicFileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // mkfifo, and the inode that tells a rewrite in place

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>  // std::distance over a folder
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/CapturedWarnings.h"
#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/Unprivileged.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::AtomicFileWriter;
using pexiro::testing::CapturedWarnings;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;
using test_support::PrintTo;

namespace fs = std::filesystem;

// Saves a and b through one writer, in two calls, so that a test can let the first write succeed
// and the second fail. True only when both writes and the commit succeed.
bool writeInTwoParts(const std::string& path, const std::string& a, const std::string& b,
                     engine::FileOps& ops = engine::systemFileOps()) {
    AtomicFileWriter writer(path, ops);
    const bool wrote = writer.write(a.data(), a.size());
    // The second write stands ahead of `wrote`, so it is made even after a failed first one, while
    // the commit is skipped if either failed. The tests thus also cover a caller that goes on
    // writing after an error.
    return writer.write(b.data(), b.size()) && wrote && writer.commit();
}

// Tells a rewrite from a replacement: writing into a file keeps its inode, renaming another file
// over it brings a different one. 0 stands for a path that cannot be examined.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// No leading zero is printed: 0640 gives "640". The result serves both in comparisons and, being
// digits alone, as part of a test's name.
std::string octal(fs::perms permissions) {
    std::ostringstream text;
    text << std::oct << static_cast<unsigned>(permissions);
    return text.str();
}

// Whether some line holds `part`.
bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(AtomicFileWriter, ReplacesTheFileWhenEveryStepSucceeds) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    CapturedWarnings warnings;
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "new ", "one"));
    EXPECT_EQ(dir.read("f.txt"), "new one");
    // The whole folder is compared, so a temporary file left behind would show as a second name.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
    EXPECT_TRUE(warnings.lines().empty());
}

TEST(AtomicFileWriter, CreatesAMissingFile) {
    TempDir dir;
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "a", "b"));
    EXPECT_EQ(dir.read("f.txt"), "ab");
}

// The inner block ends the writer's life without a commit, so its destructor has run before the
// folder is looked at. Neither the new bytes nor a temporary file may be left.
TEST(AtomicFileWriter, DroppedBeforeCommitLeavesTheOldFile) {
    TempDir dir;
    dir.write("f.txt", "old");
    {
        AtomicFileWriter writer(dir.file("f.txt"));
        EXPECT_TRUE(writer.write("new", 3));
    }
    EXPECT_EQ(dir.read("f.txt"), "old");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
}

TEST(AtomicFileWriter, SyncsTheFolderAfterTheRename) {
    TempDir dir;
    dir.write("f.txt", "old");
    FaultInjectingFileOps ops;
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    // The order is what makes the save hold: the bytes are synced before the rename, so the name
    // never leads to contents still on their way to the disk, and the folder is synced after it,
    // so that the rename itself lasts. The two Write steps are the two parts, each passed on as it
    // comes.
    EXPECT_EQ(ops.steps(), (std::vector<FileStep>{FileStep::Open, FileStep::Write, FileStep::Write,
                                                  FileStep::Sync, FileStep::Close, FileStep::Rename,
                                                  FileStep::SyncFolder}));
    EXPECT_EQ(ops.syncedFolders(), std::vector<std::string>{dir.path()});
}

// The folder is synced after the rename, when the old file is already gone. The save therefore
// returns false although the new contents can be read, and a caller must not take false to mean
// that the old file is still there.
TEST(AtomicFileWriter, FailedFolderSyncIsReportedWithTheNewFileInPlace) {
    TempDir dir;
    dir.write("f.txt", "old");
    CapturedWarnings warnings;
    FaultInjectingFileOps ops(FileStep::SyncFolder);
    EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    EXPECT_TRUE(ops.fired());
    EXPECT_EQ(dir.read("f.txt"), "new one");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
    // Prints the number of lines rather than the first one, which would not exist if nothing had
    // been reported.
    EXPECT_TRUE(mentions(warnings.lines(), "cannot be synced")) << warnings.lines().size();
}

class AtomicFileWriterPermissions : public ::testing::TestWithParam<fs::perms> {};

// The rename puts another file under the name, so the old mode has to be carried over on purpose.
// With a usual umask of 022, a file merely created with 0664 would end up as 0644, and that case
// would fail.
TEST_P(AtomicFileWriterPermissions, NewFileKeepsTheOldOnes) {
    TempDir dir;
    const std::string path = dir.write("f.txt", "old");
    fs::permissions(path, GetParam());
    EXPECT_TRUE(writeInTwoParts(path, "new ", "one"));
    EXPECT_EQ(dir.read("f.txt"), "new one");
    EXPECT_EQ(octal(fs::status(path).permissions()), octal(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileWriterPermissions,
                         ::testing::Values(fs::perms{0600}, fs::perms{0640}, fs::perms{0664},
                                           fs::perms{0200}),
                         [](const ::testing::TestParamInfo<fs::perms>& tested) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names; 0640 becomes "Mode640".
                             return "Mode" + octal(tested.param);
                         });

// The owner's write bit decides, whoever runs the game (root writes through
// the mode, and the rename would replace the file anyway).
class AtomicFileWriterReadOnlyFile : public ::testing::TestWithParam<fs::perms> {};

// Each call builds its own writer, yet one line is expected for both, so the memory of what was
// reported has to outlive a single writer.
TEST_P(AtomicFileWriterReadOnlyFile, GetsNothingWrittenAndSaysSoOnce) {
    TempDir dir;
    const std::string path = dir.write("f.txt", "kept");
    fs::permissions(path, GetParam());
    CapturedWarnings warnings;
    EXPECT_FALSE(writeInTwoParts(path, "new ", "one"));
    EXPECT_FALSE(writeInTwoParts(path, "new ", "one"));
    fs::permissions(path, fs::perms{0600});
    EXPECT_EQ(dir.read("f.txt"), "kept");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(mentions(warnings.lines(), "read-only")) << warnings.lines()[0];
}

// The owner's write bit, 0200, is clear in all four. 0466 shows that write bits for the group and
// others do not count, 0500 that the owner's execute bit does not either.
INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileWriterReadOnlyFile,
                         ::testing::Values(fs::perms{0444}, fs::perms{0400}, fs::perms{0466},
                                           fs::perms{0500}),
                         [](const ::testing::TestParamInfo<fs::perms>& tested) {
                             return "Mode" + octal(tested.param);
                         });

struct Failure {
    const char* name;
    FileStep step;
    // Which call of the step fails, counted from 1: Write with 2 lets the first part through and
    // stops the second.
    int occurrence;
    // Words the warning has to contain, besides the path and the system's text for the error.
    const char* reported;
};

class AtomicFileWriterFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(AtomicFileWriterFailure, OldFileStaysWholeAndTheCauseIsReportedOnce) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    CapturedWarnings warnings;
    for (int save = 0; save < 3; ++save) {
        // New operations for each save, so that the fault strikes all three times. Three failures
        // with the same cause and path must still give one warning.
        FaultInjectingFileOps ops(GetParam().step, GetParam().occurrence);
        EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
        // Without this the test could pass because the save failed somewhere else, before the
        // chosen step was reached.
        EXPECT_TRUE(ops.fired());
    }
    EXPECT_EQ(dir.read("f.txt"), "old contents");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
    // Asserted, not just expected, because the lines below read element 0.
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(mentions(warnings.lines(), dir.file("f.txt"))) << warnings.lines()[0];
    EXPECT_TRUE(mentions(warnings.lines(), GetParam().reported)) << warnings.lines()[0];
    // The system's wording for EIO, which is the error injected when a test names none.
    EXPECT_TRUE(mentions(warnings.lines(), "Input/output error")) << warnings.lines()[0];
}

// Write has two rows since each part is a step of its own. SyncFolder is missing here because its
// failure leaves the new file in place, against what this test demands.
INSTANTIATE_TEST_SUITE_P(
    EachStep, AtomicFileWriterFailure,
    ::testing::Values(Failure{"Open", FileStep::Open, 1, "cannot make a temporary file"},
                      Failure{"Write1", FileStep::Write, 1, "writing failed"},
                      Failure{"Write2", FileStep::Write, 2, "writing failed"},
                      Failure{"Sync", FileStep::Sync, 1, "syncing failed"},
                      Failure{"Close", FileStep::Close, 1, "closing failed"},
                      Failure{"Rename", FileStep::Rename, 1, "cannot replace it"}),
    test_support::CaseName{});

// Three failures but two lines: the second Sync failure was already reported, although a Rename
// failure came in between. Comparing with the latest cause alone would give three.
TEST(AtomicFileWriter, EachNewCauseIsReportedAgain) {
    TempDir dir;
    dir.write("f.txt", "old");
    CapturedWarnings warnings;
    for (const FileStep step : {FileStep::Sync, FileStep::Rename, FileStep::Sync}) {
        FaultInjectingFileOps ops(step);
        EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    }
    EXPECT_EQ(warnings.lines().size(), 2u);
}

// Whatever lies beside the file under a temporary's name, the save goes
// through; what an earlier run's crash left is cleared away, nothing else.
// Run by a user whom permissions bind, so that a temporary file nobody may
// write stands in the way as it would for a player.
struct Neighbour {
    const char* name;
    const char* file;
    // OldFile and ReadOnlyOldFile are dated an hour back, FreshFile keeps the present time; age
    // alone separates a crashed save's leftover from the temporary of one still running.
    enum Kind { OldFile, FreshFile, ReadOnlyOldFile, Folder, Link } kind;
    // Whether the save is expected to delete the entry. Either way the save itself must succeed.
    bool removed;
};

class AtomicFileWriterNeighbours : public ::testing::TestWithParam<Neighbour> {};

TEST_P(AtomicFileWriterNeighbours, SaveGoesThroughAndOnlyOldLeftoversGo) {
    if (pexiro::testing::ranUnprivileged()) {
        return;
    }
    const Neighbour& n = GetParam();
    TempDir dir;
    dir.write("f.txt", "old");
    const std::string path = dir.file(n.file);
    switch (n.kind) {
        case Neighbour::Folder:
            fs::create_directory(path);
            break;
        case Neighbour::Link:
            // The link leads to the very file being saved, so following it instead of leaving it
            // alone would touch f.txt.
            fs::create_symlink("f.txt", path);
            break;
        default:
            dir.write(n.file, "left over");
            if (n.kind != Neighbour::FreshFile) {
                fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
            }
            if (n.kind == Neighbour::ReadOnlyOldFile) {
                // Set last, since a file without write permission could no longer be filled by a
                // user whom permissions bind.
                fs::permissions(path, fs::perms{0444});
            }
    }
    EXPECT_TRUE(writeInTwoParts(dir.file("f.txt"), "new ", "one"));
    EXPECT_EQ(dir.read("f.txt"), "new one");
    // symlink_status looks at the link itself and not at what it leads to. The entry must exist
    // exactly when it is not to be removed, hence the "not equal".
    EXPECT_NE(fs::exists(fs::symlink_status(path)), n.removed);
    // f.txt alone makes 1, with the neighbour kept 2; the save's own temporary would add one more.
    EXPECT_EQ(dir.names().size(), n.removed ? 1u : 2u);
}

// Two patterns count as leftovers of f.txt: "f.txt.tmp" itself, and "f.txt.tmp-" followed by
// exactly six letters or digits, as in "Ab3dE9". Five or seven characters, a dot among them,
// another separator, a longer tag or another file's name keep the entry, however old it is. So do
// a fresh date, a folder or a link.
INSTANTIATE_TEST_SUITE_P(
    Entries, AtomicFileWriterNeighbours,
    ::testing::Values(
        Neighbour{"EarlierVersionsTemporaryFile", "f.txt.tmp", Neighbour::OldFile, true},
        Neighbour{"EarlierVersionsReadOnlyTemporary", "f.txt.tmp", Neighbour::ReadOnlyOldFile,
                  true},
        Neighbour{"FolderOfTheTemporarysName", "f.txt.tmp", Neighbour::Folder, false},
        Neighbour{"LeftoverOfACrashedSave", "f.txt.tmp-Ab3dE9", Neighbour::OldFile, true},
        Neighbour{"TemporaryOfASaveStillRunning", "f.txt.tmp-Ab3dE9", Neighbour::FreshFile, false},
        Neighbour{"FolderOfATemporarysName", "f.txt.tmp-Ab3dE9", Neighbour::Folder, false},
        Neighbour{"LinkOfATemporarysName", "f.txt.tmp-Ab3dE9", Neighbour::Link, false},
        Neighbour{"AnotherFilesTemporary", "g.txt.tmp", Neighbour::OldFile, false},
        Neighbour{"FiveLetters", "f.txt.tmp-Ab3dE", Neighbour::OldFile, false},
        Neighbour{"SevenLetters", "f.txt.tmp-Ab3dE9x", Neighbour::OldFile, false},
        Neighbour{"NotALetter", "f.txt.tmp-Ab3d.9", Neighbour::OldFile, false},
        Neighbour{"UnderscoreForDash", "f.txt.tmp_Ab3dE9", Neighbour::OldFile, false},
        Neighbour{"LongerTag", "f.txt.tmpfile", Neighbour::OldFile, false}),
    test_support::CaseName{});

// With one shared temporary, the second commit would rename it away and leave the first writer
// nothing to commit. As each has its own, the last commit wins, whichever writer was opened first:
// "second" stands until the first writer commits.
TEST(AtomicFileWriter, OverlappingSavesEachGetTheirOwnTemporaryFile) {
    TempDir dir;
    AtomicFileWriter first(dir.file("f.txt"));
    AtomicFileWriter second(dir.file("f.txt"));
    ASSERT_TRUE(first.write("first", 5));
    ASSERT_TRUE(second.write("second", 6));
    EXPECT_TRUE(second.commit());
    EXPECT_EQ(dir.read("f.txt"), "second");
    EXPECT_TRUE(first.commit());
    EXPECT_EQ(dir.read("f.txt"), "first");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
}

struct LinkCase {
    const char* name;
    // In the order they are created; a chain may name a link that is only made by the next pair.
    std::vector<std::pair<const char*, const char*>> links;  // link, its text ("@" = the folder)
    bool targetExists;
};

class AtomicFileWriterLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AtomicFileWriterLinks, SaveGoesThroughTheLinkWhichStays) {
    TempDir dir;
    const std::string target = dir.file("real/data.txt");
    if (GetParam().targetExists) {
        dir.write("real/data.txt", "old");
        fs::permissions(target, fs::perms{0640});
    } else {
        // Only the folder is made, so the link leads nowhere until the save creates data.txt.
        fs::create_directory(dir.file("real"));
    }
    std::vector<std::string> texts;
    for (const auto& [link, text] : GetParam().links) {
        // The folder's path is unknown when the cases are listed, so "@" holds its place:
        // "@/real/data.txt" becomes the folder's path followed by "/real/data.txt".
        texts.push_back(text[0] == '@' ? dir.path() + (text + 1) : std::string(text));
        fs::create_symlink(texts.back(), dir.file(link));
    }
    AtomicFileWriter writer(dir.file("f.txt"));
    // The target is the end of the whole chain, also when no file is there yet.
    EXPECT_EQ(writer.target(), target);
    ASSERT_TRUE(writer.write("new", 3));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(dir.read("real/data.txt"), "new");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string link = dir.file(GetParam().links[i].first);
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        // The link's text must be unchanged, so a relative link may not come back as an absolute
        // one.
        EXPECT_EQ(fs::read_symlink(link).string(), texts[i]);
    }
    if (GetParam().targetExists) {
        EXPECT_EQ(octal(fs::status(target).permissions()), "640");
    }
    EXPECT_EQ(dir.names().size(), texts.size() + 1) << "the links and real/, no temporary";
    // Counted separately, as a temporary left beside the target would lie in real/ and not among
    // the links.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("real")), fs::directory_iterator()), 1)
        << "data.txt alone";
}

INSTANTIATE_TEST_SUITE_P(
    Links, AtomicFileWriterLinks,
    ::testing::Values(LinkCase{"Absolute", {{"f.txt", "@/real/data.txt"}}, true},
                      LinkCase{"Relative", {{"f.txt", "real/data.txt"}}, true},
                      LinkCase{"Chain", {{"f.txt", "g.txt"}, {"g.txt", "real/data.txt"}}, true},
                      LinkCase{"ToAFileNotMadeYet", {{"f.txt", "real/data.txt"}}, false}),
    test_support::CaseName{});

// A folder that takes no new files, as the file operations see one: the
// temporary file cannot be made, for the reason given.
struct InPlaceCase {
    const char* name;
    // The errno value with which making the temporary file fails; it decides whether a rewrite in
    // place is tried.
    int error;
    enum Existing { None, File, Fifo } existing;
    // Whether the save succeeds, which here is possible only by writing into the existing file.
    bool rewritten;
    const char* reported;
};

class AtomicFileWriterInPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(AtomicFileWriterInPlace, WritesTheFileItselfOnlyWhenPermissionsStopTheTemporary) {
    const InPlaceCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("f.txt");
    if (c.existing == InPlaceCase::File) {
        dir.write("f.txt", "old contents");
    } else if (c.existing == InPlaceCase::Fifo) {
        // Opening a fifo for writing normally waits for a reader, and there is none here, so a
        // writer that opened it could hang the test.
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    const ino_t before = inodeOf(path);
    CapturedWarnings warnings;
    // Only the first Open fails. Opening the file itself is a different step, OpenInPlace, and
    // goes through.
    FaultInjectingFileOps ops(FileStep::Open, 1, c.error);
    EXPECT_EQ(writeInTwoParts(path, "new ", "one", ops), c.rewritten);
    if (c.rewritten) {
        EXPECT_EQ(dir.read("f.txt"), "new one");
        EXPECT_EQ(inodeOf(path), before) << "the same file, written in place";
        // There is no Rename, and one Write for the two parts: they are held back until the commit
        // and then written together.
        EXPECT_EQ(ops.steps(),
                  (std::vector<FileStep>{FileStep::Open, FileStep::OpenInPlace, FileStep::Write,
                                         FileStep::Sync, FileStep::Close, FileStep::SyncFolder}))
            << "the parts written in one go";
    } else if (c.existing == InPlaceCase::File) {
        // The fifo is left out, since reading it would wait for someone to write.
        EXPECT_EQ(dir.read("f.txt"), "old contents");
    }
    EXPECT_EQ(dir.names().size(), c.existing == InPlaceCase::None ? 0u : 1u);
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_TRUE(mentions(warnings.lines(), c.reported)) << warnings.lines()[0];
}

// EACCES and EPERM lead to a rewrite, and only if a regular file is there. ENOSPC does not:
// emptying the file on a full device could lose the old contents without room for the new ones.
INSTANTIATE_TEST_SUITE_P(
    Folders, AtomicFileWriterInPlace,
    ::testing::Values(
        InPlaceCase{"NoPermission", EACCES, InPlaceCase::File, true, "rewritten in place"},
        InPlaceCase{"NotPermitted", EPERM, InPlaceCase::File, true, "rewritten in place"},
        InPlaceCase{"NoFileToRewrite", EACCES, InPlaceCase::None, false,
                    "cannot make a temporary file"},
        InPlaceCase{"FullDeviceIsNoReasonToCutTheFile", ENOSPC, InPlaceCase::File, false,
                    "No space left on device"},
        InPlaceCase{"FifoIsNeverOpened", EACCES, InPlaceCase::Fifo, false,
                    "nor the file itself can be written"}),
    test_support::CaseName{});

// In place there is no temporary to throw away, so the old contents survive only because write()
// keeps the bytes in memory and leaves the file alone until commit().
TEST(AtomicFileWriter, InPlaceWriterDroppedBeforeCommitLeavesTheFileWhole) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    FaultInjectingFileOps ops(FileStep::Open, 1, EACCES);
    {
        AtomicFileWriter writer(dir.file("f.txt"), ops);
        EXPECT_TRUE(writer.inPlace());
        EXPECT_TRUE(writer.write("new", 3));
    }
    EXPECT_EQ(dir.read("f.txt"), "old contents");
}

// Nothing can undo a write in place that fails half-way; the file keeps
// what arrived, and the readers of the game's files take that.
TEST(AtomicFileWriter, FailedWriteInPlaceIsReported) {
    TempDir dir;
    dir.write("f.txt", "old contents");
    CapturedWarnings warnings;
    FaultInjectingFileOps ops(FileStep::Write, 1, ENOSPC);
    // The one injected fault is spent on Write, so the refusal that forces the writer into the
    // file itself is set separately.
    ops.refuseNewFiles();
    EXPECT_FALSE(writeInTwoParts(dir.file("f.txt"), "new ", "one", ops));
    EXPECT_TRUE(ops.fired());
    // "new one" has 7 bytes, and the failing write lets 7 / 2 = 3 of them through.
    EXPECT_EQ(dir.read("f.txt"), "new") << "half of the bytes arrived";
    EXPECT_TRUE(mentions(warnings.lines(), "rewritten in place"));
    EXPECT_TRUE(mentions(warnings.lines(), "writing in place failed"));
}

// The same with real permissions, run by a user whom they bind.
struct ReadOnlyFolderCase {
    const char* name;
    std::optional<std::string> before;  // f.txt in the folder, if any
    // Whether both saves succeed. Writing into an existing file needs permission on that file,
    // while creating one needs it on the folder.
    bool saved;
};

class AtomicFileWriterUnprivileged : public ::testing::TestWithParam<ReadOnlyFolderCase> {};

TEST_P(AtomicFileWriterUnprivileged, ReadOnlyFolderGetsItsFileRewrittenInPlace) {
    if (pexiro::testing::ranUnprivileged()) {
        return;
    }
    const ReadOnlyFolderCase& c = GetParam();
    TempDir dir;
    if (c.before) {
        dir.write("f.txt", *c.before);
    }
    CapturedWarnings warnings;
    {
        // Held in an inner block so that it ends before the folder is listed and, later, removed.
        const pexiro::testing::ReadOnlyFolder readOnly(dir.path());
        ASSERT_TRUE(readOnly.refusesNewFiles()) << "this user writes through folder permissions";
        EXPECT_EQ(writeInTwoParts(dir.file("f.txt"), "new ", "one"), c.saved);
        // Different text from the first save, so that "new two" below proves the second one
        // arrived as well.
        EXPECT_EQ(writeInTwoParts(dir.file("f.txt"), "new ", "two"), c.saved);
    }
    EXPECT_EQ(dir.names().size(), c.before ? 1u : 0u);
    if (c.saved) {
        EXPECT_EQ(dir.read("f.txt"), "new two");
    }
    // A successful rewrite in place is reported too, so one line is expected in both cases.
    EXPECT_EQ(warnings.lines().size(), 1u) << "one line for both saves";
}

INSTANTIATE_TEST_SUITE_P(Folders, AtomicFileWriterUnprivileged,
                         ::testing::Values(ReadOnlyFolderCase{"WithTheFile", "old", true},
                                           ReadOnlyFolderCase{"WithoutTheFile", std::nullopt,
                                                              false}),
                         test_support::CaseName{});

}  // namespace
