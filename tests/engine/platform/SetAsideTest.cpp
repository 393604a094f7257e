// Setting an unusable file aside keeps every such file: a name of its own,
// never one that is taken, and the file left where it was when it cannot
// be moved.
#include "engine/platform/SetAside.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/engine/platform/FaultInjectingFileOps.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::SetAsideResult;
using pexiro::testing::FaultInjectingFileOps;
using pexiro::testing::FileStep;
using pexiro::testing::TempDir;
using test_support::PrintTo;

namespace fs = std::filesystem;

// A fixed time handed to each call makes the names independent of the clock and puts repeated
// calls within the same second.
constexpr std::time_t kNow = 1'700'000'000;

struct TakenCase {
    const char* name;
    std::vector<std::string> taken;  // names beside f.txt before; "/" at the end: a folder
    // A regular expression that has to match the whole name: f\.txt\.damaged does not accept a
    // name with a time after it, so a suffix added without need fails the case.
    const char* expected;            // the pattern of the name f.txt gets
};

class SetAsideNames : public ::testing::TestWithParam<TakenCase> {};

TEST_P(SetAsideNames, FileGetsTheFirstFreeNameAndNothingIsReplaced) {
    TempDir dir;
    dir.write("f.txt", "damaged");
    std::vector<std::string> olderFiles;
    for (const std::string& name : GetParam().taken) {
        if (name.ends_with('/')) {
            fs::create_directory(dir.file(name));
        } else {
            // Each older file holds its own name, so the check at the end can tell a file that was
            // replaced or swapped from one left alone.
            dir.write(name, "older " + name);
            olderFiles.push_back(name);
        }
    }
    const SetAsideResult result = engine::setAside(dir.file("f.txt"), "damaged", kNow);
    // Fatal on failure, because the checks below take the new name from movedTo.
    ASSERT_EQ(result.outcome, SetAsideResult::Outcome::Moved);
    const std::string name = fs::path(result.movedTo).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(GetParam().expected))) << name;
    // The file has to stay in its own folder; only its name may change.
    EXPECT_EQ(fs::path(result.movedTo).parent_path(), fs::path(dir.path()));
    EXPECT_EQ(dir.read(name), "damaged");
    EXPECT_FALSE(fs::exists(dir.file("f.txt")));
    for (const std::string& older : olderFiles) {
        EXPECT_EQ(dir.read(older), "older " + older);
    }
    // The taken names plus the one new name, as f.txt itself is gone: with f.txt.damaged taken, 1
    // + 1 = 2. This also covers the taken folder, which is not in olderFiles, and would reveal a
    // placeholder left behind.
    EXPECT_EQ(dir.names().size(), GetParam().taken.size() + 1);
}

// The plain name comes first, and the time is added only when that name is taken, by a file or by
// a folder. A set-aside file of another name, such as g.txt.damaged, does not push f.txt on to the
// longer form.
INSTANTIATE_TEST_SUITE_P(
    Names, SetAsideNames,
    ::testing::Values(
        TakenCase{"FirstOne", {}, R"(f\.txt\.damaged)"},
        TakenCase{"SecondOneGetsTheTime", {"f.txt.damaged"}, R"(f\.txt\.damaged-\d{8}-\d{6})"},
        TakenCase{"FolderOfTheName", {"f.txt.damaged/"}, R"(f\.txt\.damaged-\d{8}-\d{6})"},
        TakenCase{"OtherFilesDoNotCount", {"g.txt.damaged"}, R"(f\.txt\.damaged)"}),
    test_support::CaseName{});

// The same file is set aside four times at the same kNow. Round 0 gets the plain name, round 1 the
// name with the time, and rounds 2 and 3 find that taken too and get "-2" and "-3" after it.
TEST(SetAside, ManyWithinOneSecondAreNumbered) {
    TempDir dir;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        dir.write("f.txt", "damaged " + std::to_string(i));
        const SetAsideResult result = engine::setAside(dir.file("f.txt"), "damaged", kNow);
        ASSERT_EQ(result.outcome, SetAsideResult::Outcome::Moved);
        names.push_back(fs::path(result.movedTo).filename().string());
        // Read back at once in each round, so the content is tied to the name that this call
        // reported.
        EXPECT_EQ(dir.read(names.back()), "damaged " + std::to_string(i));
    }
    EXPECT_EQ(names[0], "f.txt.damaged");
    // Compared with names[1] rather than with a literal, so the test does not depend on how the
    // time is spelled; the numbering starts at 2 because the name without a number counts as the
    // first.
    EXPECT_EQ(names[2], names[1] + "-2");
    EXPECT_EQ(names[3], names[1] + "-3");
    EXPECT_EQ(dir.names().size(), 4u);
}

TEST(SetAside, NoFileIsNothingToDo) {
    TempDir dir;
    // A file set aside earlier is present, to show that it is neither mistaken for the missing
    // f.txt nor renamed.
    dir.write("f.txt.damaged", "older");
    EXPECT_EQ(engine::setAside(dir.file("f.txt"), "damaged", kNow).outcome,
              SetAsideResult::Outcome::NothingThere);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt.damaged"});
}

TEST(SetAside, FailedMoveLeavesTheFileAndNoPlaceholder) {
    TempDir dir;
    dir.write("f.txt", "damaged");
    // The rename is the step that fails, after a new name may already have been reserved on disk.
    // The folder must then list f.txt alone, so that a failed attempt does not use up a name, and
    // the error number has to reach the caller unchanged.
    FaultInjectingFileOps ops(FileStep::Rename, 1, EACCES);
    const SetAsideResult result = engine::setAside(dir.file("f.txt"), "damaged", kNow, ops);
    EXPECT_EQ(result.outcome, SetAsideResult::Outcome::Failed);
    EXPECT_EQ(result.error, EACCES);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
    EXPECT_EQ(dir.read("f.txt"), "damaged");
}

TEST(SetAside, NameThatCannotBeMadeLeavesTheFile) {
    TempDir dir;
    dir.write("f.txt", "damaged");
    // Here the failure comes earlier, when a file is opened to claim the new name, so there is
    // nothing to move to and f.txt must stay as the only entry.
    FaultInjectingFileOps ops(FileStep::Open, 1, EROFS);
    EXPECT_EQ(engine::setAside(dir.file("f.txt"), "damaged", kNow, ops).outcome,
              SetAsideResult::Outcome::Failed);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.txt"});
}

TEST(SetAside, LinkedFileIsMovedBesideItsTarget) {
    TempDir dir;
    dir.write("real/data.txt", "damaged");
    // The link's text is relative and is resolved from the folder that holds the link, so it leads
    // to real/data.txt inside the temporary folder.
    fs::create_symlink("real/data.txt", dir.file("f.txt"));
    const SetAsideResult result = engine::setAside(dir.file("f.txt"), "damaged", kNow);
    ASSERT_EQ(result.outcome, SetAsideResult::Outcome::Moved);
    // The new name is built from the target's name and folder, not from the link's:
    // data.txt.damaged in real, and no f.txt.damaged beside the link.
    EXPECT_EQ(result.movedTo, dir.file("real/data.txt.damaged"));
    EXPECT_EQ(dir.read("real/data.txt.damaged"), "damaged");
    // is_symlink looks at the link itself. The target has just been moved away, so the link
    // dangles and fs::exists would give false here.
    EXPECT_TRUE(fs::is_symlink(dir.file("f.txt"))) << "the link stays for the next save";
}

}  // namespace
