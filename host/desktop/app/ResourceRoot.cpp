#include "host/desktop/app/ResourceRoot.h"

#include <dlfcn.h>  // dladdr: the file this code was loaded from

#include <array>
#include <system_error>
#include <vector>

// The build defines both, relative to the program's folder: the installed
// data folder (seen from the install's bin folder) and the build's resource root.

namespace desktop {
namespace {

constexpr std::string_view kArchiveName = "Resources.zip";

std::string asFolder(const std::filesystem::path& folder) {
    std::string text = folder.lexically_normal().string();
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

}  // namespace

std::string resourceRootBeside(std::span<const std::filesystem::path> programs,
                               std::span<const std::string_view> candidates) {
    for (const std::filesystem::path& program : programs) {
        const std::filesystem::path folder = program.parent_path();
        for (const std::string_view candidate : candidates) {
            std::error_code error;
            if (std::filesystem::is_regular_file(folder / candidate / kArchiveName, error)) {
                return asFolder(folder / candidate);
            }
        }
    }
    if (programs.empty()) {
        return "res/";
    }
    const std::filesystem::path folder = programs.front().parent_path();
    return candidates.empty() ? asFolder(folder) : asFolder(folder / candidates.front());
}

std::string defaultResourceRoot() {
    static const std::string root = [] {
        std::vector<std::filesystem::path> programs;
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error && !program.empty()) {
            programs.push_back(std::move(program));
        }
        static const int kInThisFile = 0;
        Dl_info loaded{};
        if (dladdr(&kInThisFile, &loaded) != 0 && loaded.dli_fname != nullptr &&
            loaded.dli_fname[0] == '/') {
            programs.emplace_back(loaded.dli_fname);
        }
        constexpr std::array<std::string_view, 2> candidates{PEXIRO_INSTALLED_RESOURCE_ROOT,
                                                             PEXIRO_BUILT_RESOURCE_ROOT};
        return resourceRootBeside(programs, candidates);
    }();
    return root;
}

}  // namespace desktop
