#include "host/module/ModuleRun.h"

#include <SDL.h>
#include <pexiro/BuildSettings.h>

#include <filesystem>  // making the writable folder
#include <memory>
#include <optional>
#include <utility>

#include "bridge/DebugLog.h"
#include "bridge/GameThreadGate.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/platform/PreferenceFolder.h"
#include "engine/platform/View.h"
#include "host/module/GameInput.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"
#include "host/module/ModuleDisplay.h"
#include "host/module/ModuleOptions.h"
#include "host/module/ModuleSession.h"

namespace module_loop {
namespace {

// SDL's preference folder takes an organisation and an application name; the
// game's folder is its own (the app's private storage on a phone).
constexpr const char* kPreferenceApp = "pexiro";

// A set-up waits for its run; the gate keeps the two from racing.
bool& setUpDone() {
    static bool done = false;
    return done;
}

void report(const std::string& text) {
    bridge::warningLog("pexiro", text);
}

// The writable folder, made when missing; nothing when there is none.
std::optional<std::string> writableFolder(const ModuleOptions& options) {
    std::optional<std::string> folder =
        options.dataFolder ? options.dataFolder : engine::preferenceFolder("", kPreferenceApp);
    if (!folder) {
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(*folder, ec);
    return std::filesystem::is_directory(*folder, ec) ? folder : std::nullopt;
}

int playStarted(ModuleDisplay& display) {
    const engine::Size size = display.windowSize();
    engine::View::setScreenSize(size);
    ModuleSession session(display);
    if (const std::string error = launchApplicationAgain(); !error.empty()) {
        report(error);
        return kRunCannotStart;
    }
    if (const engine::View* view = engine::View::current()) {
        SDL_SetWindowTitle(display.window(), view->name().c_str());
    }
    session.run();
    return kRunEnded;
}

}  // namespace

int setUpModuleRun(const std::vector<std::string>& args) {
    ParsedModuleOptions parsed = parseModuleOptions(args);
    if (!parsed.options) {
        report(parsed.error);
        return kRunBadArguments;
    }
    const std::optional<std::string> data = writableFolder(*parsed.options);
    if (!data) {
        report("no writable folder: give one with --data DIR");
        return kRunCannotStart;
    }
    const bool setUp = bridge::runUnlessGameRuns([&] {
        // Probing the audio device can take a tenth of a second: it opens
        // once the first frame is shown (ModuleSession).
        setUpPlatform({parsed.options->resourceRoot, *data, parsed.options->language,
                       engine::AudioOutput::Pending});
        engine::Director::instance().setClock(std::make_unique<engine::SystemClock>());
        countBridgeTimeOnDirectorClock();
        setUpDone() = true;
    });
    if (!setUp) {
        report("the game is running already; end the run before setting up another");
        return kRunCannotStart;
    }
    return kRunReady;
}

int playModuleRun() {
    // SDL's queue is up before the run is: the host's lifecycle natives post
    // to it from their threads as soon as the run goes. The host owns the
    // process's signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (!bridge::beginGameRun()) {
        report("the game is running already; one run at a time");
        return kRunCannotStart;
    }
    if (!std::exchange(setUpDone(), false)) {
        bridge::endGameRun();
        report("no set-up for this run: nativeSetUp first");
        return kRunCannotStart;
    }
    int code = kRunCannotStart;
    {
        std::string error;
        std::unique_ptr<ModuleDisplay> display =
            ModuleDisplay::open(pexiro::settings::kGameTitle, error);
        if (display) {
            code = playStarted(*display);
        } else {
            report(error);
        }
        stopGame();
    }
    bridge::endGameRun(dropLifecycleEvents);
    // SDL keeps an error message per thread; this one is the host's, not SDL's.
    SDL_TLSCleanup();
    return code;
}

int runModule(const std::vector<std::string>& args) {
    const int setUp = setUpModuleRun(args);
    return setUp == kRunReady ? playModuleRun() : setUp;
}

}  // namespace module_loop
