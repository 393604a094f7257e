#include "host/desktop/app/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>  // getpid for a folder of this process's own

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/engine/platform/Unprivileged.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::optional<std::string> folder;
};

class DefaultDataFolderTest : public testing::TestWithParam<EnvCase> {};

TEST_P(DefaultDataFolderTest, FollowsTheDesktopConvention) {
    const auto& env = GetParam().env;
    const EnvLookup lookup = [&env](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(defaultDataFolder(lookup), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataFolderTest,
    testing::Values(
        EnvCase{"xdg", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/pexiro/"},
        EnvCase{"xdg with separator", {{"XDG_DATA_HOME", "/x/data/"}}, "/x/data/pexiro/"},
        EnvCase{"home", {{"HOME", "/home/p"}}, "/home/p/.local/share/pexiro/"},
        EnvCase{"empty xdg",
                {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
                "/home/p/.local/share/pexiro/"},
        EnvCase{"relative xdg is ignored",
                {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
                "/home/p/.local/share/pexiro/"},
        EnvCase{"nothing", {}, std::nullopt}, EnvCase{"empty home", {{"HOME", ""}}, std::nullopt}),
    test_support::CaseName{});

class EnsureFolderTest : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per process and test: CTest runs the cases of this suite
        // side by side, each in its own process.
        root_ = std::filesystem::temp_directory_path() /
                ("pexiro-data-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(EnsureFolderTest, MakesMissingFoldersAndTheirParents) {
    const std::string folder = (root_ / "a" / "b" / "pexiro/").string();
    EXPECT_EQ(ensureFolder(folder), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ensureFolder(folder), "");  // present already
}

TEST_F(EnsureFolderTest, ReportsAFolderThatCannotBeMade) {
    std::filesystem::create_directories(root_);
    std::ofstream(root_ / "file") << "x";
    const std::string error = ensureFolder((root_ / "file" / "pexiro/").string());
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
}

// Progress is saved into a read-only data folder by rewriting its files in
// place, so the host must start in one rather than refuse it.
TEST_F(EnsureFolderTest, AcceptsAFolderThatTakesNoNewFiles) {
    if (pexiro::testing::ranUnprivileged()) {
        return;
    }
    const std::filesystem::path folder = root_ / "pexiro";
    std::filesystem::create_directories(folder);
    const pexiro::testing::ReadOnlyFolder readOnly(folder.string());
    ASSERT_TRUE(readOnly.refusesNewFiles()) << "this user writes through folder permissions";
    EXPECT_EQ(ensureFolder(folder.string() + "/"), "");
}

}  // namespace
}  // namespace desktop
