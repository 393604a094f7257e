#include "host/web/PageHost.h"

#include <SDL.h>
#include <emscripten.h>
#include <pexiro/BuildSettings.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bridge/HostCall.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileOps.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/GameRun.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"
#include "host/web/SoundSleep.h"

namespace web {
namespace {

// The page (store.js) fills the writable folder from IndexedDB before main;
// the file packager puts the resource root at /res.
constexpr const char* kDataFolder = "/data";
constexpr const char* kResourceRoot = "/res";

// clang-format off
EM_JS(void, persistDataFolder, (), { Module["pexiroPersist"](); });
EM_JS(void, openInNewTab, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});
EM_JS(void, reportFirstFrame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
EM_JS(void, reportEnded, (), {
    if (Module["onEnded"]) Module["onEnded"]();
});
// clang-format on

// In audio_library.js: links what SDL's audio needs of emscripten's runtime.
extern "C" void pexiro_link_audio_resume();

// Only web links leave the page; anything else (a market: link, a command)
// is recorded by the stand-in and goes nowhere.
bool opensInBrowser(const std::string& url) {
    return url.rfind("https://", 0) == 0;
}

struct Page {
    desktop::PreparedRun run;
    std::unique_ptr<desktop::DesktopActivity> activity;
    std::optional<desktop::StartedRun> started;
    bool firstFrameReported = false;
    bool soundAllowed = false;
    SoundSleep sound;
    std::string reply;  // what pexiro_page_state and pexiro_page_point return
};

// The page's run lives until the page closes: main returns while it plays.
Page* page = nullptr;

desktop::DesktopSession* session() {
    return page != nullptr && page->started ? page->started->session.get() : nullptr;
}

// The page reports hiding and showing itself (pexiro_page_visibility), at
// once, while no animation frame runs; SDL's own report of it would reach the
// session only with the next frame, after the page is shown again.
int dropVisibilityEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) {
        return 1;
    }
    const Uint8 kind = event->window.event;
    return kind == SDL_WINDOWEVENT_HIDDEN || kind == SDL_WINDOWEVENT_SHOWN ? 0 : 1;
}

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void endRun() {
    emscripten_cancel_main_loop();
    page->started->session.reset();
    page->started.reset();
    module_loop::stopGame();
    reportEnded();
}

void runFrame(void*) {
    desktop::DesktopSession* current = session();
    if (current == nullptr) {
        return;
    }
    current->runFrame();
    page->sound.afterFrame(engine::AudioEngine::instance().effectsPlaying(), nowSeconds());
    if (!page->firstFrameReported && page->started->display->renderer().framesDrawn() > 0) {
        page->firstFrameReported = true;
        reportFirstFrame();
    }
    if (current->ended()) {
        endRun();
    }
}

std::unique_ptr<desktop::Display> openCanvas(const desktop::HostOptions& options,
                                             std::string& error) {
    std::unique_ptr<desktop::Display> display = desktop::Display::openHostSizedWindow(
        pexiro::settings::kGameTitle, error, desktop::rendererKind(options));
    if (display) {
        SDL_SetEventFilter(&dropVisibilityEvents, nullptr);
    }
    return display;
}

}  // namespace

int startOnPage() {
    const std::vector<std::string> args{"--data", kDataFolder, "--resources", kResourceRoot};
    std::variant<desktop::PreparedRun, int> prepared = desktop::prepareRun("pexiro", args);
    if (const int* code = std::get_if<int>(&prepared)) {
        return *code;
    }
    page = new Page();
    page->run = std::move(std::get<desktop::PreparedRun>(prepared));
    // A browser plays sound only after the page's first tap or click: no
    // output is opened until then (pexiro_page_gesture), so waiting for it
    // is quiet on the console.
    engine::AudioEngine::resetInstance(engine::AudioOutput::Pending);
    // Saves are in memory until store.js copies the folder to IndexedDB.
    engine::setAfterFolderSync([](const std::string&) { persistDataFolder(); });

    desktop::DesktopActivityOptions hostOptions;
    hostOptions.urlOpener = [](const std::string& url) {
        if (opensInBrowser(url)) {
            openInNewTab(url.c_str());
        }
    };
    hostOptions.opensUrl = opensInBrowser;
    page->activity = std::make_unique<desktop::DesktopActivity>(hostOptions);
    bridge::setHost(page->activity.get());
    page->started = desktop::startRun(
        page->run, *page->activity,
        [] { return module_loop::startGame(pexiro::settings::kPackageName); }, &openCanvas);
    if (!page->started) {
        return desktop::kExitCannotStart;
    }
    page->started->session->pacedByHost();
    // 0 frames per second: the browser's animation frames; main returns.
    emscripten_set_main_loop_arg(&runFrame, nullptr, 0, 0);
    return 0;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void pexiro_page_gesture() {
    if (web::page == nullptr || web::page->soundAllowed) {
        return;
    }
    web::page->soundAllowed = true;
    web::pexiro_link_audio_resume();
    engine::AudioEngine::instance().openDevice();
    web::page->sound.opened(web::nowSeconds());
}

EMSCRIPTEN_KEEPALIVE void pexiro_page_back() {
    if (desktop::DesktopSession* current = web::session()) {
        current->keyBack();
    }
}

EMSCRIPTEN_KEEPALIVE void pexiro_page_visibility(int hidden) {
    if (desktop::DesktopSession* current = web::session()) {
        if (hidden != 0) {
            current->background();
        } else {
            current->foreground();
        }
    }
}

EMSCRIPTEN_KEEPALIVE void pexiro_page_reward() {
    if (desktop::DesktopSession* current = web::session()) {
        current->completeReward();
    }
}

EMSCRIPTEN_KEEPALIVE void pexiro_page_redraw() {
    engine::Director::instance().setNeedsRedraw();
}

EMSCRIPTEN_KEEPALIVE const char* pexiro_page_state() {
    desktop::DesktopSession* current = web::session();
    if (current == nullptr) {
        return "null";
    }
    web::page->reply = current->stateJson();
    return web::page->reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pexiro_page_point(float x, float y) {
    if (web::session() == nullptr) {
        return "null";
    }
    desktop::Display& display = *web::page->started->display;
    const engine::Vec2 pixel = display.renderer().designToPixel({x, y});
    int windowWidth = 0;
    SDL_GetWindowSize(display.window(), &windowWidth, nullptr);
    const float pixelsPerPoint = windowWidth > 0 ? static_cast<float>(display.pixelSize().width) /
                                                       static_cast<float>(windowWidth)
                                                 : 1.f;
    web::page->reply = "[" + std::to_string(pixel.x / pixelsPerPoint) + ", " +
                       std::to_string(pixel.y / pixelsPerPoint) + "]";
    return web::page->reply.c_str();
}

}  // extern "C"
