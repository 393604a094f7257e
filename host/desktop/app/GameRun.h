// One run of the game as the desktop program makes it, in two steps, so that
// a host activity outside this process (a Java VM's) can be created between
// them, as a phone's host creates its activity before the game's loop runs:
//
//   prepareRun  reads the command line and the script, sets up files,
//               settings, language, audio and the director's clock, and makes
//               the bridge count its cool-downs on that clock;
//   playRun     opens the window or offscreen output, starts the game through
//               `start`, plays the script or runs until the end, and stops
//               the game.
//
// A host whose frames come from outside (a browser page's animation frames)
// calls startRun instead of playRun and runs the session's frames itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/desktop/activity/StandInHost.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/GlDriverWarmUp.h"
#include "host/desktop/app/HostOptions.h"
#include "host/desktop/script/ScriptParser.h"

namespace desktop {

inline constexpr int kExitCannotStart = 1;
inline constexpr int kExitBadInput = 2;
// Plus the number of the signal that stopped the run (StopSignals.h).
inline constexpr int kExitBySignal = 128;

struct PreparedRun {
    std::string program;  // for messages
    HostOptions options;
    ScriptParseResult script;  // empty without --script
    double clockEpoch = 0.0;   // wall time at the clock's zero
    // A GL window's driver loading on a worker until the window is open.
    std::unique_ptr<GlDriverWarmUp> glWarmUp;
};

// `args` without the program name. A run to play, or the exit code when
// there is nothing to play (--help, a bad command line or script, no
// writable folder); messages are printed.
std::variant<PreparedRun, int> prepareRun(std::string_view program,
                                          const std::vector<std::string>& args);

// Starts the game once the output is open; returns why it did not start,
// empty when it started.
using GameStart = std::function<std::string()>;

// The output a run draws into; null with the reason in `error`.
using DisplayOpener =
    std::function<std::unique_ptr<Display>(const HostOptions&, std::string& error)>;

// The window, or the offscreen output when headless, as the options ask.
std::unique_ptr<Display> openDisplayFor(const HostOptions& options, std::string& error);

// The output and the session playing the game in it (the session refers to
// the display, so it is dropped first).
struct StartedRun {
    std::unique_ptr<Display> display;
    std::unique_ptr<DesktopSession> session;
};

// Opens the output, tells the view its size, makes the session and starts
// the game through `start`. Nothing when the output cannot be opened or the
// game does not start: the reason is printed and the game stopped.
std::optional<StartedRun> startRun(const PreparedRun& run, StandInHost& host,
                                   const GameStart& start,
                                   const DisplayOpener& openDisplay = openDisplayFor);

// The exit code of the run. One run at a time in a process: a second one
// while the first is going is refused (kExitCannotStart) and the first plays
// on. Natives that change game state are handed to the run's thread while it
// goes (bridge/GameThreadGate.h).
int playRun(const PreparedRun& run, StandInHost& host, const GameStart& start);

}  // namespace desktop
