#include "host/desktop/app/ResourceRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>  // getpid for a folder of this process's own

#include <array>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

namespace fs = std::filesystem;

// The places the program looks, as the build sets them: installed, then built.
constexpr std::array<std::string_view, 2> kCandidates{"../share/pexiro", "../../res"};

struct LayoutCase {
    const char* name;
    std::vector<const char*> programs;  // relative to the scratch folder, each made
    std::vector<const char*> archives;  // folders that hold Resources.zip
    const char* root;                   // expected, relative to the scratch folder
    const char* emptyFolder = nullptr;  // a folder without the archive
};

class ResourceRootTest : public testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("pexiro-root-" + std::to_string(getpid()));
        fs::remove_all(scratch_);
        for (const char* program : GetParam().programs) {
            fs::create_directories((scratch_ / program).parent_path());
            std::ofstream(scratch_ / program) << "program";
        }
        for (const char* folder : GetParam().archives) {
            fs::create_directories(scratch_ / folder);
            std::ofstream(scratch_ / folder / "Resources.zip") << "zip";
        }
        if (GetParam().emptyFolder != nullptr) {
            fs::create_directories(scratch_ / GetParam().emptyFolder);
        }
    }
    void TearDown() override { fs::remove_all(scratch_); }

    fs::path scratch_;
};

TEST_P(ResourceRootTest, FindsTheDataBesideTheProgram) {
    const LayoutCase& c = GetParam();
    std::vector<fs::path> programs;
    for (const char* program : c.programs) {
        programs.push_back(scratch_ / program);
    }
    EXPECT_EQ(resourceRootBeside(programs, kCandidates),
              (scratch_ / c.root).lexically_normal().string() + "/");
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceRootTest,
    testing::Values(
        LayoutCase{"installed", {"usr/bin/pexiro"}, {"usr/share/pexiro"}, "usr/share/pexiro"},
        LayoutCase{"relocated install",
                   {"opt/game/bin/pexiro"},
                   {"opt/game/share/pexiro"},
                   "opt/game/share/pexiro"},
        LayoutCase{"build tree", {"build/host/desktop/pexiro"}, {"build/res"}, "build/res"},
        LayoutCase{"installed wins over a build beside it",
                   {"a/b/pexiro"},
                   {"a/share/pexiro", "res"},
                   "a/share/pexiro"},
        LayoutCase{"a folder without the archive is passed over",
                   {"build/host/desktop/pexiro"},
                   {"build/res"},
                   "build/res",
                   "build/host/share/pexiro"},
        LayoutCase{"a Java VM, the native module in the build",
                   {"jdk/bin/java", "build/host/jvm/libpexiro.so"},
                   {"build/res"},
                   "build/res"},
        LayoutCase{"the program's own place wins over the module's",
                   {"usr/bin/pexiro", "build/host/jvm/libpexiro.so"},
                   {"usr/share/pexiro", "build/res"},
                   "usr/share/pexiro"},
        LayoutCase{"nothing found: the installed place beside the program",
                   {"x/bin/pexiro", "y/lib/libpexiro.so"},
                   {},
                   "x/share/pexiro"}),
    test_support::CaseName{});

}  // namespace
}  // namespace desktop
