#include "host/desktop/app/DesktopHost.h"

#include <pexiro/BuildSettings.h>

#include <chrono>  // the real time at start
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/View.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DataFolder.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/GameLaunch.h"
#include "host/desktop/app/GameTeardown.h"
#include "host/desktop/app/HeadlessClock.h"
#include "host/desktop/app/HostOptions.h"
#include "host/desktop/app/ScriptRunner.h"
#include "host/desktop/script/ScriptParser.h"

namespace desktop {
namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitCannotStart = 1;

double realTimeNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Files, language, audio and settings as the options say. Returns the error
// text, empty on success.
std::string setUpPlatformFromOptions(const HostOptions& options) {
    const std::optional<std::string> data =
        options.dataFolder ? options.dataFolder : defaultDataFolder();
    if (!data) {
        return "no writable folder: neither XDG_DATA_HOME nor HOME is set; use --data DIR";
    }
    if (std::string error = ensureFolder(*data); !error.empty()) {
        return error;
    }
    setUpPlatform({options.resourceRoot, *data, options.language.value_or(std::string()),
                   options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device});
    return {};
}

// The director's clock; returns the wall time at the clock's zero.
double setUpClock(const HostOptions& options) {
    engine::Director& director = engine::Director::instance();
    if (options.headless) {
        const std::int64_t epoch =
            options.epochSeconds.value_or(static_cast<std::int64_t>(realTimeNow()));
        director.setClock(std::make_unique<HeadlessClock>(epoch));
        return static_cast<double>(epoch);
    }
    const double start = realTimeNow();
    director.setClock(std::make_unique<engine::SystemClock>());
    return start;
}

int run(std::string_view program, const HostOptions& options, const ScriptParseResult* script) {
    if (std::string error = setUpPlatformFromOptions(options); !error.empty()) {
        std::cerr << program << ": " << error << '\n';
        return kExitCannotStart;
    }
    std::string error;
    const PixelSize size{options.width, options.height};
    std::unique_ptr<Display> display =
        options.headless
            ? Display::openOffscreen(size, error, rendererKind(options))
            : Display::openWindow(pexiro::settings::kGameTitle, size, error, rendererKind(options));
    if (!display) {
        std::cerr << program << ": " << error << (options.headless ? "\n" : "; try --headless\n");
        return kExitCannotStart;
    }
    const PixelSize pixels = display->pixelSize();
    engine::View::setScreenSize(
        {static_cast<float>(pixels.width), static_cast<float>(pixels.height)});

    DesktopActivityOptions hostOptions;
    hostOptions.adsAvailable = options.adsAvailable;
    hostOptions.missingMethods = options.missingHostMethods;
    DesktopActivity activity(hostOptions);
    // Cool-downs count on the director's clock, the virtual one when headless.
    attachHost(activity);

    const double clockEpoch = setUpClock(options);
    int code = 0;
    {
        // A headless run draws a frame only when a screenshot needs it.
        DesktopSession session(*display, activity, clockEpoch, Rasterise::WhenRead);
        if (error = startGame(activity); !error.empty()) {
            std::cerr << program << ": " << error << '\n';
            code = kExitCannotStart;
        } else {
            session.launched();
            if (script != nullptr) {
                ScriptRunner(session, *options.scriptPath, std::cerr).run(script->commands);
            } else {
                session.runUntilEnd();
            }
        }
    }
    stopGame();
    return code;
}

}  // namespace

int runDesktopHost(int argc, char** argv) {
    std::string_view program = argc > 0 ? std::string_view(argv[0]) : "pexiro";
    program.remove_prefix(program.find_last_of('/') + 1);  // npos + 1 is 0
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    const ParsedCommandLine parsed = parseCommandLine(args);
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::Help:
            std::cout << usageText(program);
            return 0;
        case ParsedCommandLine::Outcome::Error:
            std::cerr << program << ": " << parsed.error << "\n\n" << usageText(program);
            return kExitBadInput;
        case ParsedCommandLine::Outcome::Run:
            break;
    }
    const HostOptions& options = parsed.options;
    ScriptParseResult script;
    if (options.scriptPath) {
        script = parseScriptFile(*options.scriptPath);
        if (!script.ok()) {
            std::cerr << script.error << '\n';
            return kExitBadInput;
        }
    }
    // SDL stays up until the process ends (see Display.cpp).
    return run(program, options, options.scriptPath ? &script : nullptr);
}

}  // namespace desktop
