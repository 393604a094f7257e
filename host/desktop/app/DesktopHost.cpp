#include "host/desktop/app/DesktopHost.h"

#include <pexiro/BuildSettings.h>

#include <chrono>  // the real time at start
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/HostCall.h"
#include "bridge/NativeExports.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DataFolder.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/HeadlessClock.h"
#include "host/desktop/app/HostOptions.h"
#include "host/desktop/app/ResourceLoader.h"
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
std::string setUpPlatform(const HostOptions& options) {
    const std::optional<std::string> data =
        options.dataFolder ? options.dataFolder : defaultDataFolder();
    if (!data) {
        return "no writable folder: neither XDG_DATA_HOME nor HOME is set; use --data DIR";
    }
    if (std::string error = ensureFolder(*data); !error.empty()) {
        return error;
    }
    engine::FileUtils::resetInstance();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(options.resourceRoot);
    files.setWritablePath(*data);
    engine::SettingsStore::resetInstance();
    engine::RenderResources::resetInstance();
    engine::RenderResources::instance().setLoader(resourceLoader());
    engine::setLanguageOverride(options.language.value_or(std::string()));
    engine::AudioEngine::resetInstance(options.headless ? engine::AudioOutput::Silent
                                                        : engine::AudioOutput::Device);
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

// What the phone's host does when it starts the game: the bridge's entry
// creates the application object, the host activity's creation calls the
// native onCreate with the package name, then the engine reports that
// launching has finished.
std::string startGame(DesktopActivity& activity) {
    pexiro_app_init();
    engine::Application* app = bridge::currentApplication();
    if (app == nullptr) {
        return "no application object: the program registers none with the bridge";
    }
    bridge::HostString* packageName = activity.newStringUtf(pexiro::settings::kPackageName);
    PEXIRO_HOST_NATIVE(onCreate)(&activity, nullptr, packageName);
    activity.releaseString(packageName);
    if (!app->launchFinished()) {
        return "the game could not start";
    }
    return {};
}

// Leaves nothing behind for a later session in the same process.
void tearDown() {
    engine::Director::resetInstance();
    bridge::releaseApplication();
    bridge::setHost(nullptr);
    bridge::setClock({});
    engine::View::resetInstance();
    engine::RenderResources::resetInstance();
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::clearApplicationEndRequest();
}

int run(std::string_view program, const HostOptions& options, const ScriptParseResult* script) {
    if (std::string error = setUpPlatform(options); !error.empty()) {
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
    bridge::setHost(&activity);
    // Cool-downs count on the director's clock, the virtual one when headless.
    bridge::setClock([] { return engine::Director::instance().nowSeconds(); });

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
    tearDown();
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
