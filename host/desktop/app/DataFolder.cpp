/*
 * Works out the program's folder from environment variables and creates it on demand. Lookups go
 * through an EnvLookup, so a caller can supply its own variables instead of the process's.
 */
#include "host/desktop/app/DataFolder.h"

#include <cstdlib>     // std::getenv
#include <filesystem>  // create_directories

namespace desktop {

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> xdgFolder(const char* variable, const char* underHome,
                                     const EnvLookup& env) {
    // The base directory rules say a relative value is to be ignored.
    if (const auto xdg = env(variable); xdg && !xdg->empty() && xdg->front() == '/') {
        // The trailing slash stays in the result, so a file name can be appended directly: "/data"
        // gives "/data/pexiro/".
        return std::filesystem::path(*xdg).append("pexiro/").string();
    }
    if (const auto home = env("HOME"); home && !home->empty()) {
        return (std::filesystem::path(*home) / underHome / "pexiro/").string();
    }
    return std::nullopt;
}

std::optional<std::string> defaultDataFolder(const EnvLookup& env) {
    return xdgFolder("XDG_DATA_HOME", ".local/share", env);
}

std::string ensureFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path path(folder);
    if (std::filesystem::is_directory(path, ec)) {
        return {};
    }
    std::filesystem::create_directories(path, ec);
    // When creation failed, the short circuit skips the second check, which would overwrite ec and
    // lose the reason for the message.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        return "cannot create the folder '" + folder + "'" + (ec ? ": " + ec.message() : "");
    }
    return {};
}

}  // namespace desktop
