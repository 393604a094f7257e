#include "host/desktop/app/DesktopSession.h"

#include <SDL.h>

#include <filesystem>  // making the folders of screenshots and dumps
#include <fstream>
#include <thread>  // pacing a headless run to real time

#include "bridge/GameThreadGate.h"
#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "host/desktop/app/AudioStart.h"
#include "host/desktop/app/StartupTrace.h"
#include "host/desktop/app/StopSignals.h"
#include "host/desktop/app/WheelScroll.h"
#include "host/desktop/dump/StateDump.h"
#include "host/module/ResourceLoader.h"

namespace desktop {
namespace {

// Frame times add up with rounding errors; a wait this close counts as done.
constexpr double kTimeSlack = 1e-9;

bool makeParentFolders(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // create_directories() returns false for a folder that already exists, hence the last check.
    return parent.empty() || std::filesystem::create_directories(parent, ec) ||
           std::filesystem::is_directory(parent, ec);
}

}  // namespace

DesktopSession::DesktopSession(Display& display, StandInHost& activity, double clockEpoch,
                               Rasterise when)
    : director_(engine::Director::instance()),
      display_(display),
      activity_(activity),
      clockEpoch_(clockEpoch),
      painter_(module_loop::resourceLoader()),
      composer_(display.renderer(), painter_, activity,
                display.window() != nullptr ? Rasterise::EveryFrame : when),
      router_(director_, activity) {
    director_.setFrameSink(&composer_);
    lastFrameTime_ = clockNow();
    if (display_.window() != nullptr) {
        input_.openGamepads();
    }
}

DesktopSession::~DesktopSession() {
    // The director is shared and can outlive the session, so it must not keep a pointer to
    // composer_.
    director_.setFrameSink(nullptr);
}

void DesktopSession::launched() {
    if (const engine::View* view = engine::View::current()) {
        display_.setTitle(view->name());
    }
    syncDesignSize();
}

// Runs at launch and in each frame, so a design size the game changes later is picked up too; the
// comparison avoids asking for a redraw when nothing changed.
void DesktopSession::syncDesignSize() {
    engine::Renderer& renderer = display_.renderer();
    if (renderer.designSize() != director_.designSize()) {
        renderer.setDesignSize(director_.designSize());
        director_.setNeedsRedraw();
    }
}

// ---- frames --------------------------------------------------------------------

void DesktopSession::runFrame() {
    const double frameStart = clockNow();
    bridge::runHandedOverTasks();
    input_.beginFrame(frameStart);
    // A headless run has SDL's queue only when a host posts its lifecycle
    // there (a Java host's pause and resume).
    if (display_.window() != nullptr || SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        handleEvents();
    }
    syncDesignSize();
    const bool overlayShown = activity_.overlayActive();
    director_.mainLoopOnce();
    traceFirstFrame(composer_, display_.renderer());
    if (audioPending_ && composer_.hasDrawn()) {
        audioPending_ = false;
        openAudio(engine::AudioOutput::Device);
    }
    const double now = clockNow();
    // A stand-in counts from the frame after it came; the host's other clock
    // (the link note) runs in every frame but that one.
    if (overlayShown || !activity_.overlayActive()) {
        activity_.update(now - lastFrameTime_);
    }
    lastFrameTime_ = now;
    router_.checkOverlay();
    composer_.refreshOverlay();
    if (display_.window() != nullptr && waitsForFrames_) {
        waitForNextFrame(frameStart);
    } else if (realTimePaced_) {
        waitForNextRealFrame();
    }
}

void DesktopSession::runFor(double seconds) {
    const double until = clockNow() + seconds;
    // With a clock stepping 1/60 s, two seconds should take 120 frames; the slack prevents a 121st
    // when the sum ends a hair short. Zero or negative seconds run no frame.
    while (!ended() && clockNow() < until - kTimeSlack) {
        runFrame();
    }
}

void DesktopSession::runUntilEnd() {
    // Nothing drives a headless run but the clock, so it keeps the real one's pace.
    realTimePaced_ = true;
    nextRealFrame_ = std::chrono::steady_clock::now();
    while (!ended()) {
        runFrame();
    }
}

// Checked between frames, so a frame under way is completed before the session stops.
bool DesktopSession::ended() const {
    return stopSignal() != 0 || director_.hasEnded() || engine::applicationEndRequested();
}

void DesktopSession::waitForNextFrame(double frameStart) {
    const double left = director_.frameInterval() - (clockNow() - frameStart);
    if (left > 0.0) {
        // The cast drops the fraction: 12.7 ms left waits 12. The guard above matters because a
        // negative value does not fit the unsigned delay.
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void DesktopSession::waitForNextRealFrame() {
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(director_.frameInterval()));
    // Counting from the last deadline rather than from now keeps small oversleeps from adding up.
    nextRealFrame_ += interval;
    const auto now = std::chrono::steady_clock::now();
    if (nextRealFrame_ < now) {
        nextRealFrame_ = now;  // late frames are not made up for in a burst
    }
    std::this_thread::sleep_until(nextRealFrame_);
}

// ---- window events -------------------------------------------------------------

void DesktopSession::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
}

void DesktopSession::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            // A touch screen's fingers come as finger events as well.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                handleMouseEvent(event);
            }
            break;
        case SDL_KEYDOWN:
            if (!handleWindowKey(event.key)) {
                input_.handle(event, display_.window(), display_.renderer());
            }
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window.event);
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The GPU's context is gone with every texture on it: a new
            // renderer, and the frame drawn whole on it. Without one the run
            // ends, as a host whose window cannot draw would.
            if (!display_.renderer().recreateDevice()) {
                director_.end();
                break;
            }
            [[fallthrough]];
        case SDL_RENDER_TARGETS_RESET:  // the kept frame's texture lost its pixels
            if (composer_.hasDrawn()) {
                composer_.redraw();
            }
            break;
        default:
            input_.handle(event, display_.window(), display_.renderer());
            break;
    }
}

void DesktopSession::handleMouseEvent(const SDL_Event& event) {
    const engine::Renderer& renderer = display_.renderer();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_ && !input_.fingerDown()) {
                mouseDown_ = true;
                input_.setMouseDown(true);
                touchBegan(renderer.windowPointToDesign(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                touchMoved(renderer.windowPointToDesign(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input_.setMouseDown(false);
                touchEnded(renderer.windowPointToDesign(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!mouseDown_) {
                int x = 0;
                int y = 0;
                SDL_GetMouseState(&x, &y);
                scrollTableViewAt(
                    director_.runningScene(),
                    renderer.windowPointToDesign({static_cast<float>(x), static_cast<float>(y)}),
                    event.wheel.preciseY *
                        (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f));
            }
            break;
        default:
            break;
    }
}

void DesktopSession::handleWindowEvent(Uint8 kind) {
    switch (kind) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            background();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            foreground();
            break;
        case SDL_WINDOWEVENT_MOVED:
            display_.noteWindowPlace();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            display_.noteWindowPlace();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
            // At once, at the new size: the design area scaled to fit, bars
            // where it does not fill (pointer mapping follows suit). Before
            // the game's first frame there is nothing to show again, and that
            // frame follows in this very loop.
            if (composer_.hasDrawn()) {
                composer_.redraw();
            }
            break;
        default:
            break;
    }
}

bool DesktopSession::handleWindowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool held = key.repeat != 0;  // a held key acts once
    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (!held) {
            display_.toggleFullscreen();
        }
        return true;
    }
    if (ctrl && sym == SDLK_q) {
        if (!held) {
            quit();  // as the exit alert's answer: progress is saved already
        }
        return true;
    }
    return false;
}

void DesktopSession::sendKey(SDL_Keycode key, std::uint16_t modifiers) {
    // Keys are read by their keysym and modifiers only (KeyCommands.h).
    SDL_Event event{};
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    handleEvent(event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    handleEvent(event);
}

// ---- input and lifecycle -------------------------------------------------------

void DesktopSession::touchBegan(engine::Vec2 location) {
    router_.began(kPointerTouch, location);
}

void DesktopSession::touchMoved(engine::Vec2 location) {
    router_.moved(kPointerTouch, location);
}

void DesktopSession::touchEnded(engine::Vec2 location) {
    router_.ended(kPointerTouch, location);
}

void DesktopSession::quit() {
    director_.end();
}

void DesktopSession::keyBack() {
    director_.keyReleased(engine::kKeyBack);
}

void DesktopSession::keyPressed(int command) {
    if (activity_.overlayActive()) {
        if (command == engine::kKeyActivate || command == engine::kKeyCancel) {
            activity_.handleTap();
        }
        return;
    }
    director_.keyPressed(command);
}

void DesktopSession::background() {
    lifecycle_.background();
}

void DesktopSession::foreground() {
    lifecycle_.foreground();
}

void DesktopSession::completeReward() {
    activity_.completeReward();
    composer_.refreshOverlay();
}

// ---- output --------------------------------------------------------------------

bool DesktopSession::screenshot(const std::string& path) {
    // Before the first frame there is no picture to save, so one is drawn here.
    if (!composer_.hasDrawn()) {
        composer_.redraw();
    }
    // Must come before savePng(), so that a frame whose drawing was put off is in the output when
    // it is read.
    composer_.flush();
    return makeParentFolders(path) && display_.renderer().savePng(path);
}

std::string DesktopSession::stateJson() const {
    StateSnapshot state;
    state.window = director_.designSize();
    // Seconds since 1970: an epoch of 1000 and a clock at 12.5 give 1012.5.
    state.time = clockEpoch_ + clockNow();
    state.frame = director_.frameCount();
    state.scene = director_.runningScene();
    state.host = &activity_;
    // The snapshot only borrows its pointers, so the JSON is built before anything can change
    // behind them.
    state.settings = &engine::SettingsStore::instance().entries();
    return stateDumpJson(state);
}

bool DesktopSession::dump(const std::string& path) {
    if (!makeParentFolders(path)) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string json = stateJson();
    out.write(json.data(), static_cast<std::streamsize>(json.size()));
    // Closing writes out what is still buffered, so a late write error, such as a full disk, shows
    // in the result below.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace desktop
