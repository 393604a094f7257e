// The command line of the desktop program: what each flag sets, the usage
// text, and the checks that turn a bad command line into a message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace desktop {

// Window sides in pixels that --size and a saved window state may give.
inline constexpr int kMinWindowSide = 16;
inline constexpr int kMaxWindowSide = 8192;

struct HostOptions {
    bool headless = false;
    int width = 540;  // window pixels
    int height = 960;
    bool sizeGiven = false;                 // --size: the saved window state does not count
    std::optional<std::string> dataFolder;  // unset: the desktop's usual place
    std::optional<std::string> language;
    std::optional<std::int64_t> epochSeconds;  // unset: the real time at start
    std::optional<std::string> scriptPath;
    bool adsAvailable = true;
    std::set<std::string, std::less<>> missingHostMethods;
    std::string resourceRoot;                      // ends in a separator
    std::optional<engine::RendererKind> renderer;  // unset: the mode's own (rendererKind)
    std::optional<std::string> packageName;        // unset: the build setting
    bool verbose = false;  // the debug lines and the libraries' chatter on stderr
};

// The renderer a run uses: the one asked for, else OpenGL in a window and
// software when headless (a headless run draws only for screenshots, and
// software drawing keeps the GL driver, most of the memory, out of it).
engine::RendererKind rendererKind(const HostOptions& options);

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    HostOptions options;
    std::string error;  // Outcome::Error: what was wrong, one line
};

// `args` without the program name.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> args);

std::string usageText(std::string_view programName);

}  // namespace desktop
