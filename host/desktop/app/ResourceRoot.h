// Where the game's data is found by default: beside the program, so that the
// build, an installed copy and a copy moved elsewhere each read their own.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace desktop {

// The first of `candidates` (folders relative to the folder of a file of
// `programs`, tried in order) that holds the game's archive, with a trailing
// '/'; the first candidate beside the first program when none does, so that
// messages name a place where data was looked for.
std::string resourceRootBeside(std::span<const std::filesystem::path> programs,
                               std::span<const std::string_view> candidates);

// resourceRootBeside for this process's program (/proc/self/exe), then the
// file that holds this code (the native module when a Java VM is the
// program), and the places the installation and the build put the data;
// "res/" when neither path can be read.
std::string defaultResourceRoot();

}  // namespace desktop
