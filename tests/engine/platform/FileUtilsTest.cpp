// File look-up: loose files, search-path order, the password-protected
// archive and its failure modes.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"

namespace {

using engine::FileUtils;
using engine::ResolvedFile;
using pexiro::testing::ArchiveEntry;
using pexiro::testing::TempDir;
using pexiro::testing::writeArchive;

// Used both to write the test archives and to open them.
constexpr const char* kPassword = "Px4r!9Qz";

std::string text(const std::optional<std::vector<unsigned char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

// The tests expect one line for each report, so the number of newlines is the number of reports.
int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Each test has its own FileUtils, not the shared instance, so nothing needs resetting. As members
// are destroyed in reverse order, files goes before the folder it reads from.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { files.setResourceRoot(root.path()); }

    // A failed ASSERT returns from this helper only; the calling test goes on and fails at its own
    // checks.
    void addArchive(const std::vector<ArchiveEntry>& entries) {
        ASSERT_TRUE(writeArchive(root.file("Resources.zip"), entries, kPassword));
        // The archive's name is given relative to the resource root set in SetUp.
        ASSERT_TRUE(files.setArchive("Resources.zip", kPassword));
    }

    TempDir root;
    FileUtils files;
};

struct LookupCase {
    // Also serves as the test's name, so it must be unique and hold only letters and digits.
    const char* label;
    std::vector<ArchiveEntry> looseFiles;  // relative to the root
    // When empty, no archive is set at all.
    std::vector<ArchiveEntry> archived;
    // Added in this order after the root, which is searched first without being listed.
    std::vector<std::string> searchPaths;
    std::string name;
    std::string expected;  // "<none>" when not found
};

// GoogleTest finds this by argument type and prints the label in messages in place of the struct's
// raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.label;
}

// Joins the shared fixture to the parameter interface, as TestWithParam would bring in a second
// Test base.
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
    // Reading and asking for existence must agree. For the empty loose file the expected text is
    // "", so exists must still be true.
    EXPECT_EQ(text(files.readBytes(c.name)), c.expected);
    EXPECT_EQ(files.exists(c.name), c.expected != "<none>");
}

// The cases fix one order: for each search path, root first, the loose file is tried and then the
// archive entry, and only then the next path. So with Data/TC before Data/EN, an archived
// Data/TC/a.txt beats a loose Data/EN/a.txt, while within one path the loose file wins.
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
    [](const ::testing::TestParamInfo<LookupCase>& tested) { return tested.param.label; });

TEST_F(FileUtilsTest, RootIsTheFirstSearchPath) {
    files.addSearchPath("Data");
    // The root is held as an empty string, so joining it to a name leaves the name as it was.
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"", "Data"}));
}

TEST_F(FileUtilsTest, AbsoluteNameIsUsedAsItIs) {
    TempDir elsewhere;
    // The length is passed because the text starts with a zero byte; without it the string would
    // be empty.
    const std::string path = elsewhere.write("x.bin", std::string("\0\1\2", 3));
    // The file lies outside the root and no search path leads to it, so only the name taken as a
    // whole can find it.
    EXPECT_EQ(text(files.readBytes(path)), std::string("\0\1\2", 3));
    EXPECT_EQ(files.fullPathForName(path), path);
}

TEST_F(FileUtilsTest, FullPathNamesTheLooseFileOrTheArchiveEntry) {
    root.write("Data/loose.txt", "l");
    addArchive({{"Data/packed.txt", "p"}});
    files.addSearchPath("Data");
    EXPECT_EQ(files.resolve("loose.txt")->source, ResolvedFile::Source::Loose);
    EXPECT_EQ(files.fullPathForName("loose.txt"), root.file("Data/loose.txt"));
    EXPECT_EQ(files.resolve("packed.txt")->source, ResolvedFile::Source::Archive);
    // A packed file has no path on disk, so the result is its entry name in the archive, with the
    // search path in front. Callers cannot open that as a file.
    EXPECT_EQ(files.fullPathForName("packed.txt"), "Data/packed.txt");
    EXPECT_EQ(files.fullPathForName("absent.txt"), "");
}

TEST_F(FileUtilsTest, ReadsAesEntryWithTheRightPassword) {
    // The "/n" is a plain slash and letter, not a line break, and must come back unchanged.
    std::string secret = "msg=Hello/nWorld\n";
    for (int i = 0; i < 50; ++i) {
        secret += "line " + std::to_string(i) + " of the string table\n";
    }
    addArchive({{"Data/StringEN.txt", secret}, {"font/empty.bin", ""}});
    // The plain text must not appear in the archive file: the entry is encrypted.
    EXPECT_EQ(root.read("Resources.zip").find("of the string table"), std::string::npos);
    files.addSearchPath("Data");
    EXPECT_EQ(text(files.readBytes("StringEN.txt")), secret);
    // An empty entry reads as no bytes, which differs from a missing one.
    EXPECT_EQ(text(files.readBytes("font/empty.bin")), "");
}

TEST_F(FileUtilsTest, WrongPasswordLeavesLooseFilesWorkingAndIsReportedOnce) {
    ASSERT_TRUE(writeArchive(root.file("Resources.zip"), {{"Data/packed.txt", "p"}}, kPassword));
    root.write("Data/loose.txt", "l");
    files.addSearchPath("Data");
    ::testing::internal::CaptureStderr();
    // The wrong password is noticed when the archive is set, not at the first read, and the
    // archive is then not kept.
    EXPECT_FALSE(files.setArchive("Resources.zip", "wrong!!!"));
    EXPECT_FALSE(files.hasArchive());
    EXPECT_EQ(text(files.readBytes("packed.txt")), "<none>");
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    // The one line comes from the refused archive; the failed look-up of packed.txt adds none.
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

TEST_F(FileUtilsTest, MissingArchiveIsReportedOnce) {
    root.write("loose.txt", "l");
    ::testing::internal::CaptureStderr();
    // Setting the archive fails without disturbing the root, so the loose file is still found.
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// The function is a plain pointer, so the lambdas given for it must capture nothing.
struct DamageCase {
    const char* label;
    // Turns a valid archive's bytes into damaged ones.
    std::string (*damage)(const std::string& valid);
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.label;
}

class DamagedArchiveTest : public FileUtilsTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchiveTest, LooseFilesKeepWorking) {
    // The valid archive is built in a scratch folder that is gone when the lambda returns, so only
    // the damaged copy lies under the root. The bytes are read before the folder is removed.
    const std::string valid = [&] {
        TempDir scratch;
        EXPECT_TRUE(
            writeArchive(scratch.file("v.zip"), {{"packed.txt", "packed text"}}, kPassword));
        return scratch.read("v.zip");
    }();
    root.write("Resources.zip", GetParam().damage(valid));
    root.write("loose.txt", "l");
    ::testing::internal::CaptureStderr();
    // Each kind of damage must be noticed here, at opening; packed.txt then counts as missing and
    // is not read in part.
    EXPECT_FALSE(files.setArchive("Resources.zip", kPassword));
    EXPECT_EQ(text(files.readBytes("packed.txt")), "<none>");
    EXPECT_EQ(text(files.readBytes("loose.txt")), "l");
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

// A zip file is read from its end, where the directory and a closing record stand. Without a
// comment that record takes 22 bytes, so cutting 30 removes it and the last 8 bytes of the
// directory.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedArchiveTest,
    ::testing::Values(DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"NotAZip",
                                 [](const std::string&) { return std::string(500, 'z'); }},
                      DamageCase{"TruncatedToHalf",
                                 [](const std::string& v) { return v.substr(0, v.size() / 2); }},
                      DamageCase{"DirectoryCutShort",
                                 [](const std::string& v) { return v.substr(0, v.size() - 30); }}),
    [](const ::testing::TestParamInfo<DamageCase>& tested) { return tested.param.label; });

TEST_F(FileUtilsTest, DamagedEntryDataFailsTheReadAndIsReportedOnce) {
    // The fixed seed gives the same bytes in every run, so the damage falls in the same kind of
    // place.
    std::mt19937 random(7);
    std::string noise(4000, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);  // incompressible, so it fills the file
    }
    ASSERT_TRUE(writeArchive(root.file("Resources.zip"), {{"noise.bin", noise}}, kPassword));
    std::string bytes = root.read("Resources.zip");
    // The noise makes up nearly the whole file, so the middle byte belongs to the entry's data and
    // not to a header or the directory. XOR with a nonzero value is certain to change it.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    root.write("Resources.zip", bytes);

    ::testing::internal::CaptureStderr();
    // The directory is intact, so the archive opens and the entry is listed. Only reading its data
    // shows the damage, which is why exists is true and the read still fails.
    ASSERT_TRUE(files.setArchive("Resources.zip", kPassword));
    EXPECT_TRUE(files.exists("noise.bin"));
    EXPECT_EQ(text(files.readBytes("noise.bin")), "<none>");
    EXPECT_EQ(text(files.readBytes("noise.bin")), "<none>");
    // Two failed reads of one entry give a single report.
    EXPECT_EQ(lineCount(::testing::internal::GetCapturedStderr()), 1);
}

TEST(FileUtilsWritablePath, AlwaysEndsInASeparator) {
    FileUtils files;
    files.setWritablePath("/tmp/pexiro");
    EXPECT_EQ(files.writablePath(), "/tmp/pexiro/");
    // A separator already there is not doubled.
    files.setWritablePath("/tmp/pexiro/");
    EXPECT_EQ(files.writablePath(), "/tmp/pexiro/");
}

TEST(FileUtilsInstance, ResetStartsAfresh) {
    FileUtils::instance().addSearchPath("Data");
    FileUtils::resetInstance();
    // The added path is gone and only the root is left. Each line asks for the instance anew,
    // since a reference taken before the reset must not be used after it.
    EXPECT_EQ(FileUtils::instance().searchPaths(), std::vector<std::string>{""});
}

}  // namespace
