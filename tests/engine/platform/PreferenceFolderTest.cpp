// The preference folder as SDL gives it on Linux: below XDG_DATA_HOME, else
// below ~/.local/share, made when missing; nothing when SDL has none.
#include "engine/platform/PreferenceFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>  // setenv, unsetenv
#include <filesystem>
#include <string>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/UnsetVariables.h"
#include "tests/support/NamedCase.h"

namespace {

using engine::preferenceFolder;
using pexiro::testing::TempDir;
using pexiro::testing::UnsetVariables;
using test_support::PrintTo;

// XDG_DATA_HOME and HOME unset for each test and restored afterwards.
class PreferenceFolderTest : public ::testing::Test {
  protected:
    // The error_code overload gives false for a path that is missing or cannot be examined, where
    // the other overload could throw, so a folder that was not made shows as a failed expectation.
    static bool isFolder(const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_directory(path, ec);
    }

    // With both variables absent at the start, a test has to set the ones it relies on, and a
    // value from the user's own environment cannot decide a result.
    UnsetVariables unset{"XDG_DATA_HOME", "HOME"};
    TempDir dir;
};

TEST_F(PreferenceFolderTest, IsMadeBelowXdgDataHome) {
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    // HOME names a different folder here, so the expected path also shows that XDG_DATA_HOME wins
    // when both are set.
    setenv("HOME", dir.file("home").c_str(), 1);
    EXPECT_EQ(preferenceFolder("Pexiro Games", "pexiro"), dir.file("Pexiro Games/pexiro/"));
    EXPECT_TRUE(isFolder(dir.file("Pexiro Games/pexiro")));
    EXPECT_EQ(preferenceFolder("Pexiro Games", "pexiro"), dir.file("Pexiro Games/pexiro/"))
        << "a folder that is there already";
}

TEST_F(PreferenceFolderTest, AnEmptyOrganisationLeavesItsLevelOut) {
    // The base already ends in a separator. The paths are compared as text, so a result with "//"
    // before "pexiro/" would fail although it names the same folder.
    setenv("XDG_DATA_HOME", (dir.path() + "/").c_str(), 1);
    EXPECT_EQ(preferenceFolder("", "pexiro"), dir.file("pexiro/"));
    EXPECT_TRUE(isFolder(dir.file("pexiro")));
}

TEST_F(PreferenceFolderTest, WithoutXdgDataHomeIsBelowTheHomesLocalShare) {
    // The temporary folder starts empty, so .local, share, Org and pexiro are all missing and the
    // call has to make the four levels.
    setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(preferenceFolder("Org", "pexiro"), dir.file(".local/share/Org/pexiro/"));
    EXPECT_TRUE(isFolder(dir.file(".local/share/Org/pexiro")));
}

struct NothingCase {
    enum class DataHome { Unset, UnderAFile, AFolder };  // HOME stays unset
    const char* name;
    DataHome dataHome;
    const char* application;
};

// Deriving from the fixture gives these cases the same unset variables; WithParamInterface adds
// only the parameter, since ::testing::Test already comes in through the fixture.
class PreferenceFolderNothing : public PreferenceFolderTest,
                                public ::testing::WithParamInterface<NothingCase> {};

TEST_P(PreferenceFolderNothing, IsNothing) {
    using DataHome = NothingCase::DataHome;
    // Unset has no branch: the fixture has already left both variables absent.
    if (GetParam().dataHome == DataHome::UnderAFile) {
        // The base is a regular file, so no folder can be made below it. Unlike a folder without
        // write permission, this also stops root.
        setenv("XDG_DATA_HOME", dir.write("file", "x").c_str(), 1);
    } else if (GetParam().dataHome == DataHome::AFolder) {
        // The base is usable here, which leaves the empty application name as the one reason for
        // getting nothing.
        setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    }
    EXPECT_EQ(preferenceFolder("Org", GetParam().application), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferenceFolderNothing,
                         ::testing::Values(NothingCase{"NeitherXdgDataHomeNorHome",
                                                       NothingCase::DataHome::Unset, "pexiro"},
                                           NothingCase{"FolderCannotBeMade",
                                                       NothingCase::DataHome::UnderAFile, "pexiro"},
                                           NothingCase{"EmptyApplication",
                                                       NothingCase::DataHome::AFolder, ""}),
                         test_support::CaseName{});

}  // namespace
