#include "host/desktop/app/GameRun.h"

#include <pexiro/BuildSettings.h>

#include <chrono>  // the real time at start
#include <iostream>
#include <memory>
#include <optional>

#include "bridge/GameThreadGate.h"
#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "host/desktop/app/AudioStart.h"
#include "host/desktop/app/DataFolder.h"
#include "host/desktop/app/GlDriverWarmUp.h"
#include "host/desktop/app/HeadlessClock.h"
#include "host/desktop/app/ScriptRunner.h"
#include "host/desktop/app/StartupTrace.h"
#include "host/desktop/app/StopSignals.h"
#include "host/desktop/app/Verbosity.h"
#include "host/desktop/app/WindowState.h"
#include "host/module/GameInput.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"

namespace desktop {
namespace {

// In the resource root; the desktop's own icon theme has the other sizes.
constexpr const char* kWindowIconFile = "icon/pexiro.png";

// Where a window's state is kept; none for a headless run.
std::optional<std::string> windowStateFolder(const HostOptions& options) {
    return options.headless ? std::nullopt : defaultConfigFolder();
}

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
    // A headless run plays on the silent output; a window's waits for its first
    // frame (AudioStart.h).
    const engine::AudioOutput audio =
        options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Pending;
    module_loop::setUpPlatform(
        {options.resourceRoot, *data, options.language.value_or(std::string()), audio});
    openAudio(audio);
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

}  // namespace

std::variant<PreparedRun, int> prepareRun(std::string_view program,
                                          const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const ParsedCommandLine parsed = parseCommandLine(views);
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
    setVerbose(parsed.options.verbose);
    PreparedRun run{std::string(program), parsed.options, {}, 0.0, nullptr};
    if (run.options.scriptPath) {
        run.script = parseScriptFile(*run.options.scriptPath);
        if (!run.script.ok()) {
            std::cerr << run.script.error << '\n';
            return kExitBadInput;
        }
    }
    if (!run.options.headless && rendererKind(run.options) == engine::RendererKind::Accelerated) {
        // While the files, audio and video are set up; waited for when the
        // window's renderer exists, or whenever the run goes.
        run.glWarmUp = std::make_unique<GlDriverWarmUp>();
    }
    if (std::string error = setUpPlatformFromOptions(run.options); !error.empty()) {
        std::cerr << program << ": " << error << '\n';
        return kExitCannotStart;
    }
    // Cool-downs count on the director's clock, the virtual one when headless
    // (set up first: the bridge's kept cool-downs move with the switch).
    run.clockEpoch = setUpClock(run.options);
    module_loop::countBridgeTimeOnDirectorClock();
    return run;
}

std::unique_ptr<Display> openDisplayFor(const HostOptions& options, std::string& error) {
    const PixelSize size{options.width, options.height};
    // The window's last state is restored unless --size says otherwise.
    const std::optional<std::string> stateFolder = windowStateFolder(options);
    std::unique_ptr<Display> display =
        options.headless
            ? Display::openOffscreen(size, error, rendererKind(options))
            : Display::openWindow(pexiro::settings::kGameTitle,
                                  {size, options.sizeGiven ? std::nullopt : stateFolder}, error,
                                  rendererKind(options));
    if (!display) {
        if (!options.headless) {
            error += "; try --headless";
        }
        return display;
    }
    display->setIcon(options.resourceRoot + kWindowIconFile);  // without it, the default icon
    return display;
}

std::optional<StartedRun> startRun(const PreparedRun& run, StandInHost& host,
                                   const GameStart& start, const DisplayOpener& openDisplay) {
    std::string error;
    // SDL stays up until the process ends (see Display.cpp).
    StartedRun started;
    started.display = openDisplay(run.options, error);
    if (run.glWarmUp) {
        run.glWarmUp->finish();  // SDL holds the driver by now
    }
    if (!started.display) {
        std::cerr << run.program << ": " << error << '\n';
        module_loop::stopGame();
        return std::nullopt;
    }
    // The game's design size follows the normal window's shape and then stays,
    // whatever size the window takes later.
    const PixelSize shape = started.display->designShape();
    engine::View::setScreenSize(
        {static_cast<float>(shape.width), static_cast<float>(shape.height)});
    // A headless run draws a frame only when a screenshot needs it.
    started.session = std::make_unique<DesktopSession>(*started.display, host, run.clockEpoch,
                                                       Rasterise::WhenRead);
    error = start();
    traceStep("game");
    if (!error.empty()) {
        std::cerr << run.program << ": " << error << '\n';
        started.session.reset();
        module_loop::stopGame();
        return std::nullopt;
    }
    started.session->launched();
    return started;
}

namespace {

int playStartedRun(const PreparedRun& run, StandInHost& host, const GameStart& start) {
    std::optional<StartedRun> started = startRun(run, host, start);
    if (!started) {
        return kExitCannotStart;
    }
    // A window's audio device opens once its first frame is shown, off the
    // start's path (a page opens its own at the first gesture).
    if (!run.options.headless) {
        started->session->openAudioAfterFirstFrame();
    }
    if (run.options.scriptPath) {
        ScriptRunner(*started->session, *run.options.scriptPath, std::cerr)
            .run(run.script.commands);
    } else {
        started->session->runUntilEnd();
    }
    started->session.reset();
    if (const std::optional<std::string> stateFolder = windowStateFolder(run.options)) {
        // A failure loses only the window's place.
        saveWindowState(*stateFolder, started->display->windowState());
    }
    module_loop::stopGame();
    const int signal = stopSignal();
    return signal != 0 ? kExitBySignal + signal : 0;
}

}  // namespace

int playRun(const PreparedRun& run, StandInHost& host, const GameStart& start) {
    if (!bridge::beginGameRun()) {
        std::cerr << run.program << ": the game is running already; one run at a time\n";
        return kExitCannotStart;
    }
    const int code = playStartedRun(run, host, start);
    // Natives handed over too late for the run's last frame take effect now,
    // as if they had come between runs.
    bridge::endGameRun(module_loop::dropLifecycleEvents);
    return code;
}

}  // namespace desktop
