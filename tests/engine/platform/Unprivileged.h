// Permission cases need a user whom file modes bind, and root writes and
// reads through every mode (sessions and CI run as root). As root,
// ranUnprivileged() runs the current test once more in a child process as
// the user "nobody" (util-linux's runuser), passes the child's output on and
// fails the test unless exactly that test ran there and passed; the caller
// then returns. Run by any other user it returns false and the test goes on
// in this process. A test binary that nobody cannot reach (a checkout under
// /root) runs from a copy in a fresh folder under /tmp. Nothing is skipped: a
// machine where nobody cannot run it fails the test and says why.
//
//   TEST(Saves, ReadOnlyFolder) {
//       if (pexiro::testing::ranUnprivileged()) {
//           return;
//       }
//       ...
//   }
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>  // WIFEXITED and WEXITSTATUS of pclose's status
#include <unistd.h>    // geteuid, access

#include <cstdio>   // popen, to read the child's output
#include <cstdlib>  // mkdtemp
#include <filesystem>
#include <string>
#include <utility>

namespace pexiro::testing {

// Where the user nobody cannot go on the way to `file`; empty when it can
// (it owns nothing, so the bits for others are the ones that count).
inline std::string unreachableForOthers(const std::filesystem::path& file) {
    std::filesystem::path step = file.root_path();
    for (const std::filesystem::path& part : file.relative_path()) {
        step /= part;
        struct stat info {};
        const bool last = step == file;
        const mode_t needed = last ? (S_IROTH | S_IXOTH) : S_IXOTH;
        if (::stat(step.c_str(), &info) != 0 || (info.st_mode & needed) != needed) {
            return step.string();
        }
    }
    return {};
}

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The test binary where nobody may run it: itself, or a copy in a fresh
// folder under /tmp (empty when neither works).
inline std::filesystem::path reachableProgram(std::string& why) {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string blocked = unreachableForOthers(program);
    if (blocked.empty()) {
        return program;
    }
    char folder[] = "/tmp/pexiro-unprivileged-XXXXXX";
    std::error_code error;
    if (::mkdtemp(folder) != nullptr && ::chmod(folder, 0755) == 0) {
        const std::filesystem::path copy = std::filesystem::path(folder) / program.filename();
        std::filesystem::copy_file(program, copy, error);
        if (!error && ::chmod(copy.c_str(), 0755) == 0 && unreachableForOthers(copy).empty()) {
            return copy;
        }
    }
    why = "this permission case runs as the user nobody, who cannot reach " + blocked +
          " on the way to " + program.string() + ", nor a copy of it under /tmp";
    return {};
}

inline bool ranUnprivileged() {
    if (::geteuid() != 0) {
        return false;
    }
    std::string why;
    const std::filesystem::path program = reachableProgram(why);
    if (program.empty()) {
        ADD_FAILURE() << why;
        return true;
    }
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    const std::string command = "runuser -u nobody -- " + shellQuoted(program.string()) + " " +
                                shellQuoted("--gtest_filter=" + filter) + " 2>&1";
    std::FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        ADD_FAILURE() << "cannot start: " << command;
        return true;
    }
    std::string output;
    char chunk[4096];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, child)) {
        output.append(chunk, got);
    }
    const int status = ::pclose(child);
    if (program != std::filesystem::read_symlink("/proc/self/exe")) {
        std::error_code ignored;
        std::filesystem::remove_all(program.parent_path(), ignored);
    }
    std::fputs(output.c_str(), stdout);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                        output.find("[  PASSED  ] 1 test.") != std::string::npos;
    EXPECT_TRUE(passed) << "as the user nobody, " << filter << " did not pass (" << command
                        << ", status " << status << "; its output is above)";
    return true;
}

// Takes the write permission of a folder away while it lives (0555), and
// gives it back, so that its TempDir can remove it.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::string folder) : folder_(std::move(folder)) {
        ::chmod(folder_.c_str(), 0555);
    }
    ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when this user makes files in it all the same (root, or a
    // process that may override permissions): the case would prove nothing.
    bool refusesNewFiles() const { return ::access(folder_.c_str(), W_OK) != 0; }

  private:
    std::string folder_;
};

}  // namespace pexiro::testing
