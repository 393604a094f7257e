// The writable folder of the desktop program: where it is by default and
// making sure it exists.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace desktop {

// Reads an environment variable; nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

std::optional<std::string> processEnvironment(const char* name);

// $<variable>/pexiro/ when that is an absolute path, else
// $HOME/<underHome>/pexiro/; nothing when neither variable helps.
std::optional<std::string> xdgFolder(const char* variable, const char* underHome,
                                     const EnvLookup& env);

// $XDG_DATA_HOME/pexiro/ when that is an absolute path, else
// $HOME/.local/share/pexiro/; nothing when neither variable helps.
std::optional<std::string> defaultDataFolder(const EnvLookup& env = processEnvironment);

// Creates the folder and its parents when missing; the error text, empty on
// success.
std::string ensureFolder(const std::string& folder);

}  // namespace desktop
