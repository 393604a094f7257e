// File look-up: loose files, search-path order, the password-protected
// archive and its failure modes; what is a loose file, and a relative
// resource root, as SDL's file streams read them.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>  // mkfifo, chmod
#include <unistd.h>    // access, chdir

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"
#include "tests/engine/platform/Unprivileged.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::FileUtils;
using engine::ResolvedFile;
using pexiro::testing::ArchiveEntry;
using pexiro::testing::TempDir;
using pexiro::testing::writeArchive;
using test_support::PrintTo;

// Archives are both written and opened with this one, so a test that wants a mismatch passes
// setArchive a string of its own.
constexpr const char* kPassword = "Px4r!9Qz";

std::string text(const std::optional<std::vector<unsigned char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// Counts newlines, so "reported once" below means exactly one '\n' on stderr, whoever wrote it. A
// report spread over two lines would count as two, and one without a final newline as none.
int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Gives each test a fresh folder and a FileUtils of its own instead of the shared
// FileUtils::instance(), so that search paths and archives do not carry over from one test to the
// next.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { files.setResourceRoot(root.path()); }

    // The archive is written by its path in the temporary folder but opened by its bare name,
    // which setArchive finds under the resource root. An ASSERT that fails here ends only this
    // helper; the calling test still runs on.
    void addArchive(const std::vector<ArchiveEntry>& entries) {
        ASSERT_TRUE(writeArchive(root.file("Resources.zip"), entries, kPassword));
        ASSERT_TRUE(files.setArchive("Resources.zip", kPassword));
    }

    // Declared before files and so destroyed after it: whatever files still holds goes first.
    TempDir root;
    FileUtils files;
};

struct LookupCase {
    const char* name;
    std::vector<ArchiveEntry> looseFiles;  // relative to the root
    // An empty list means that no archive is written or set, not that there is an archive without
    // entries.
    std::vector<ArchiveEntry> archived;
    // Added in this order behind the root, which is a search path from the start.
    std::vector<std::string> searchPaths;
    std::string file;
    std::string expected;  // "<none>" when not found
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of FileUtilsTest.
class SearchOrderTest : public FileUtilsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(SearchOrderTest, FirstMatchWins) {
    const LookupCase& c = GetParam();
    for (const ArchiveEntry& f : c.looseFiles) {
        root.write(f.name, f.bytes);
    }
    if (!c.archived.empty()) {
        addArchive(c.archived);
    }
    for (const std::string& path : c.searchPaths) {
        files.addSearchPath(path);
    }
    EXPECT_EQ(text(files.readBytes(c.file)), c.expected);
    // The existence check has to agree with the read in every row: an empty file exists, a folder
    // of the same name does not.
    EXPECT_EQ(files.exists(c.file), c.expected != "<none>");
}

// The rows pin down one order: for each search path in turn, beginning with the root, the loose
// file is tried first and then the archive entry, before the next path gets its chance. In
// ArchiveOfEarlierPathBeatsLooseOfLaterPath the root has no a.txt and Data/TC has no loose one,
// but the archive holds Data/TC/a.txt, so "zip-tc" is the answer and the loose file in Data/EN is
// not used.
INSTANTIATE_TEST_SUITE_P(
    Lookups, SearchOrderTest,
    ::testing::Values(
        LookupCase{"RootComesFirst",
                   {{"a.txt", "root"}, {"Data/a.txt", "data"}},
                   {},
                   {"Data"},
                   "a.txt",
                   "root"},
        LookupCase{"AppendedPathsInOrder",
                   {{"Data/TC/a.txt", "tc"}, {"Data/EN/a.txt", "en"}},
                   {},
                   {"Data", "Data/TC", "Data/EN"},
                   "a.txt",
                   "tc"},
        LookupCase{"FallsThroughToLaterPath",
                   {{"Data/EN/a.txt", "en"}},
                   {},
                   {"Data", "Data/TC", "Data/EN"},
                   "a.txt",
                   "en"},
        LookupCase{"TrailingSeparatorInSearchPath",
                   {{"Data/a.txt", "data"}},
                   {},
                   {"Data/"},
                   "a.txt",
                   "data"},
        LookupCase{"NameWithFolderFromRoot",
                   {{"Data/EN/ui.plist", "plist"}},
                   {},
                   {"Data"},
                   "Data/EN/ui.plist",
                   "plist"},
        LookupCase{"LooseBeatsArchiveInSamePath",
                   {{"Data/a.txt", "loose"}},
                   {{"Data/a.txt", "zip"}},
                   {"Data"},
                   "a.txt",
                   "loose"},
        LookupCase{"ArchiveOfEarlierPathBeatsLooseOfLaterPath",
                   {{"Data/EN/a.txt", "en"}},
                   {{"Data/TC/a.txt", "zip-tc"}},
                   {"Data/TC", "Data/EN"},
                   "a.txt",
                   "zip-tc"},
        LookupCase{"ArchiveRootEntryBeatsLaterLoosePath",
                   {{"Data/a.txt", "loose"}},
                   {{"a.txt", "zip"}},
                   {"Data"},
                   "a.txt",
                   "zip"},
        LookupCase{"ArchiveEntryThroughSearchPath",
                   {},
                   {{"Data/EN/ui.plist", "zip-plist"}},
                   {"Data", "Data/EN"},
                   "ui.plist",
                   "zip-plist"},
        LookupCase{"EmptyLooseFile", {{"Data/a.txt", ""}}, {}, {"Data"}, "a.txt", ""},
        LookupCase{
            "FolderIsNotAFile", {{"Data/a.txt/inner", "x"}}, {}, {"Data"}, "a.txt", "<none>"},
        LookupCase{"MissingEverywhere",
                   {{"Data/b.txt", "b"}},
                   {{"Data/c.txt", "c"}},
                   {"Data"},
                   "a.txt",
                   "<none>"}),
    test_support::CaseName{});

// The root is listed as an empty string and is there before the first addSearchPath.
TEST_F(FileUtilsTest, RootIsTheFirstSearchPath) {
    files.addSearchPath("Data");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"", "Data"}));
}

// The file lies in a second temporary folder, outside the resource root, so only the absolute name
// can lead to it.
TEST_F(FileUtilsTest, AbsoluteNameIsUsedAsItIs) {
    TempDir elsewhere;
    // The length is passed because the literal begins with a zero byte; without it the string
    // would end there and be empty.
    const std::string path = elsewhere.write("x.bin", std::string("\0\1\2", 3));
    EXPECT_EQ(text(files.readBytes(path)), std::string("\0\1\2", 3));
    EXPECT_EQ(files.fullPathForName(path), path);
}

// For a loose file the result is a path on disk, root included. For a packed one it is only the
// entry's name inside the archive, which cannot be opened as a file, so the source has to be
// looked at as well. A name that is not found gives an empty string.
TEST_F(FileUtilsTest, FullPathNamesTheLooseFileOrTheArchiveEntry) {
    root.write("Data/loose.txt", "l");
    addArchive({{"Data/packed.txt", "p"}});
    files.addSearchPath("Data");
    EXPECT_EQ(files.resolve("loose.txt")->source, ResolvedFile::Source::Loose);
    EXPECT_EQ(files.fullPathForName("loose.txt"), root.file("Data/loose.txt"));
    EXPECT_EQ(files.resolve("packed.txt")->source, ResolvedFile::Source::Archive);
    EXPECT_EQ(files.fullPathForName("packed.txt"), "Data/packed.txt");
    EXPECT_EQ(files.fullPathForName("absent.txt"), "");
}

TEST_F(FileUtilsTest, ReadsAesEntryWithTheRightPassword) {
    std::string secret = "msg=Hello/nWorld\n";
    for (int i = 0; i < 50; ++i) {
        secret += "line " + std::to_string(i) + " of the string table\n";
    }
    addArchive({{"Data/StringEN.txt", secret}, {"font/empty.bin", ""}});
    // The plain text must not appear in the archive file: the entry is encrypted.
    EXPECT_EQ(root.read("Resources.zip").find("of the string table"), std::string::npos);
    files.addSearchPath("Data");
    EXPECT_EQ(text(files.readBytes("StringEN.txt")), secret);
    EXPECT_EQ(text(files.readBytes("font/empty.bin")), "");
}

// The archive itself is intact; only the password given to setArchive differs. The single line is
// counted over setArchive and both reads, so the look-up of the packed file must not add a second
// one.
TEST_F(FileUtilsTest, WrongPasswordLeavesLooseFilesWorkingAndIsReportedOnce) {
    ASSERT_TRUE(writeArchive(root.file("Resources.zip"), {{"Data/packed.txt", "p"}}, kPassword));
    root.write("Data/loose.txt", "l");
    files.addSearchPath("Data");
    ::testing::internal::CaptureStderr();
    // The password is already checked here and not at the first read, so no archive is set and
    // later look-ups see loose files only.
    EXPECT_FALSE(files.setArchive("Resources.zip", "wrong!!!"));
    EXPECT_FALSE(files.hasArchive());
    EXPECT_EQ(text(files.readBytes("packed.txt")), "<none>");
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

TEST_F(FileUtilsTest, MissingArchiveIsReportedOnce) {
    root.write("loose.txt", "l");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// The function pointer takes the lambdas of the rows because they capture nothing; one with a
// capture would not compile.
struct DamageCase {
    const char* name;
    // Turns a valid archive's bytes into damaged ones.
    std::string (*damage)(const std::string& valid);
};

class DamagedArchiveTest : public FileUtilsTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchiveTest, LooseFilesKeepWorking) {
    // Built in a scratch folder, so the intact archive never lies in root and only its damaged
    // copy can be opened there.
    const std::string valid = [&] {
        TempDir scratch;
        // An ASSERT would not compile in this lambda: it expands to a plain return, while the
        // lambda returns a string.
        EXPECT_TRUE(
            writeArchive(scratch.file("v.zip"), {{"packed.txt", "packed text"}}, kPassword));
        return scratch.read("v.zip");
    }();
    root.write("Resources.zip", GetParam().damage(valid));
    root.write("loose.txt", "l");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("packed.txt")), "<none>");
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// A zip keeps its directory, and the record that locates it, at the end of the file. Both cuts
// therefore leave entry data in front but lose that end. Without an archive comment the end record
// takes 22 bytes, so cutting 30 removes it and the last 8 bytes before it.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedArchiveTest,
    ::testing::Values(DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"NotAZip",
                                 [](const std::string&) { return std::string(500, 'z'); }},
                      DamageCase{"TruncatedToHalf",
                                 [](const std::string& v) { return v.substr(0, v.size() / 2); }},
                      DamageCase{"DirectoryCutShort",
                                 [](const std::string& v) { return v.substr(0, v.size() - 30); }}),
    test_support::CaseName{});

// Damage inside an entry, unlike damage to the directory, leaves the archive usable: setArchive
// succeeds and the entry still exists, and only reading it fails.
TEST_F(FileUtilsTest, DamagedEntryDataFailsTheReadAndIsReportedOnce) {
    // The fixed seed gives the same noise in every run, so the byte damaged below does not wander.
    std::mt19937 random(7);
    std::string noise(4000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);  // incompressible, so it fills the file
    }
    ASSERT_TRUE(writeArchive(root.file("Resources.zip"), {{"noise.bin", noise}}, kPassword));
    std::string bytes = root.read("Resources.zip");
    // The entry's data makes up nearly the whole file, so the middle byte belongs to it and not to
    // a header or the directory. XOR with a value other than zero is sure to change the byte.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    root.write("Resources.zip", bytes);

    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(files.setArchive("Resources.zip", kPassword));
    EXPECT_TRUE(files.exists("noise.bin"));
    EXPECT_EQ(text(files.readBytes("noise.bin")), "<none>");
    // The second read has to fail as well, but silently: the count below stays at one line.
    EXPECT_EQ(text(files.readBytes("noise.bin")), "<none>");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// The same size and seed give the same bytes in every run, so a failure can be repeated.
std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// The size is 1048576 + 3 = 1048579 bytes. It is odd, so a reader that works in blocks of 2, 4 or
// any larger power of two ends on a short block, and losing that tail would show up here.
TEST_F(FileUtilsTest, ReadsALargeFileWhole) {
    const std::string bytes = randomBytes((std::size_t{1} << 20) + 3, 3);
    root.write("Data/big.bin", bytes);
    files.addSearchPath("Data");
    EXPECT_EQ(text(files.readBytes("big.bin")), bytes);
}

// What is not a file is passed by as a missing one: the look-up goes on to
// the next search path. None of these is opened (a FIFO would block).
struct NotAFileCase {
    const char* name;
    // Makes the thing at the given path; the folder around it is there already.
    void (*make)(const std::string& path);
};

class NotAFileTest : public FileUtilsTest, public ::testing::WithParamInterface<NotAFileCase> {};

// The thing under test sits in the earlier search path and a real file of the same name in the
// later one, so "en" comes out only if the first is skipped and the look-up goes on.
TEST_P(NotAFileTest, IsPassedBy) {
    // Made beforehand, because neither mkfifo nor the calls that make a link or a single folder
    // create missing parents.
    std::filesystem::create_directories(root.file("Data/TC"));
    GetParam().make(root.file("Data/TC/a.txt"));
    root.write("Data/EN/a.txt", "en");
    files.addSearchPath("Data/TC");
    files.addSearchPath("Data/EN");
    EXPECT_EQ(text(files.readBytes("a.txt")), "en");
    EXPECT_EQ(files.fullPathForName("a.txt"), root.file("Data/EN/a.txt"));
    // An absolute name does not go through the search paths, so this checks the refusal by itself,
    // with no later file to fall back on.
    EXPECT_FALSE(files.exists(root.file("Data/TC/a.txt"))) << "nor by its absolute name";
}

// Links count as what they point to: one to a missing target or to a folder is no file, while
// ALinkToAFileIsThatFile below shows one that is.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(
        NotAFileCase{"Folder",
                     [](const std::string& path) { std::filesystem::create_directory(path); }},
        NotAFileCase{"Fifo",
                     [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        NotAFileCase{
            "LinkToNothing",
            [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); }},
        NotAFileCase{"LinkToAFolder",
                     [](const std::string& path) {
                         // The target is called a.txt.folder, so it cannot itself answer the
                         // look-up of a.txt.
                         std::filesystem::create_directory(path + ".folder");
                         std::filesystem::create_directory_symlink(path + ".folder", path);
                     }}),
    test_support::CaseName{});

TEST_F(FileUtilsTest, ALinkToAFileIsThatFile) {
    root.write("Data/real.txt", "real");
    // The target comes first and the link second.
    std::filesystem::create_symlink(root.file("Data/real.txt"), root.file("Data/a.txt"));
    files.addSearchPath("Data");
    EXPECT_EQ(text(files.readBytes("a.txt")), "real");
}

// Nothing ever writes to this FIFO, so an attempt to open it for reading would hang the test
// instead of failing it.
TEST_F(FileUtilsTest, AnArchiveThatIsAFifoIsNotFoundAndNotOpened) {
    ASSERT_EQ(::mkfifo(root.file("Resources.zip").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// An unreadable file resolves as it did before the file streams: it is found
// and reads as nothing, and it still hides what later sources hold.
TEST_F(FileUtilsTest, AnUnreadableFileIsFoundAndReadsAsNothing) {
    if (pexiro::testing::ranUnprivileged()) {
        return;  // root reads every file: the case ran as nobody
    }
    root.write("Data/a.txt", "locked");
    // Mode 0 takes away reading, but the file's kind can still be queried, since that needs rights
    // on the folder only. This is how a file can be found and yet not be read.
    ASSERT_EQ(::chmod(root.file("Data/a.txt").c_str(), 0), 0);
    // Makes sure that the mode really locks this user out. Otherwise the read would return
    // "locked" and the failure would seem to come from FileUtils.
    ASSERT_NE(::access(root.file("Data/a.txt").c_str(), R_OK), 0)
        << "this user reads through file permissions";
    // The same path is packed with other content, so "zip" would come out if the look-up went on
    // past the unreadable file.
    addArchive({{"Data/a.txt", "zip"}});
    files.addSearchPath("Data");
    EXPECT_TRUE(files.exists("a.txt"));
    EXPECT_EQ(text(files.readBytes("a.txt")), "<none>");
}

// A relative resource root is read through SDL's file streams from the
// working folder, as an Android build reads it from the app package.
class RelativeRootTest : public ::testing::Test {
  protected:
    // The folder res does not exist yet; each test makes it by writing files below it. The old
    // working folder has to be noted before the change.
    void SetUp() override {
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        files.setResourceRoot("res");
    }
    // The working folder belongs to the whole process, so later tests would otherwise run in this
    // one's. TearDown comes before the members are destroyed, so work is no longer the current
    // folder when it goes.
    void TearDown() override { std::filesystem::current_path(saved_); }

    TempDir work;
    FileUtils files;

  private:
    std::filesystem::path saved_;
};

TEST_F(RelativeRootTest, FindsLooseFilesAndTheArchive) {
    work.write("res/Data/loose.txt", "loose");
    work.write("res/Data/EN/empty.txt", "");
    ASSERT_TRUE(pexiro::testing::writeArchive(work.file("res/Resources.zip"),
                                              {{"Data/packed.txt", "packed"}}, kPassword));
    files.addSearchPath("Data");
    files.addSearchPath("Data/EN");
    ASSERT_TRUE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("loose.txt")), "loose");
    // The root stands in front just as it was set, so the path holds only as long as the working
    // folder stays the same.
    EXPECT_EQ(files.fullPathForName("loose.txt"), "res/Data/loose.txt");
    EXPECT_EQ(text(files.readBytes("empty.txt")), "");
    EXPECT_EQ(text(files.readBytes("packed.txt")), "packed");
    EXPECT_EQ(text(files.readBytes("absent.txt")), "<none>");
    // Through the search path Data this names res/Data/EN, which exists because empty.txt was
    // written into it.
    EXPECT_FALSE(files.exists("EN")) << "a folder is no file";
}

// The same rule as under the fixture's root above: the loose read after the failed setArchive adds
// no second line.
TEST_F(RelativeRootTest, AMissingArchiveIsReportedOnce) {
    work.write("res/loose.txt", "l");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// A separator is added only where it is missing, so a file name can be appended directly and the
// path does not end in two.
TEST(FileUtilsWritablePath, AlwaysEndsInASeparator) {
    FileUtils files;
    files.setWritablePath("/tmp/pexiro");
    EXPECT_EQ(files.writablePath(), "/tmp/pexiro/");
    files.setWritablePath("/tmp/pexiro/");
    EXPECT_EQ(files.writablePath(), "/tmp/pexiro/");
}

// If the reset did nothing, the list would still hold "Data" behind the root. The instance is
// fetched again after the reset instead of keeping a reference across it, and later tests in the
// process find it without that path.
TEST(FileUtilsInstance, ResetStartsAfresh) {
    FileUtils::instance().addSearchPath("Data");
    FileUtils::resetInstance();
    EXPECT_EQ(FileUtils::instance().searchPaths(), std::vector<std::string>{""});
}

}  // namespace
