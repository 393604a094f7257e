// A running desktop session: one frame at a time, input from the window or a
// script, the lifecycle calls, screenshots and state dumps. Keys are the
// window's own (F11 and Alt+Enter fullscreen, Ctrl+Q) before they are the
// game's (module_loop::keyCommand); gamepads play where there is a window.
//
// A frame: window events (in a window), the director's frame, the stand-in's
// clock, the stand-in drawn again if its look changed, and in a window a wait
// for the next frame time. Headless frames follow each other at once, but
// for a run without a script (runUntilEnd), which keeps the real clock's pace.
#pragma once

#include <SDL_keycode.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Director.h"
#include "host/desktop/activity/StandInHost.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/FrameComposer.h"
#include "host/desktop/app/OverlayPainter.h"
#include "host/desktop/app/TouchRouter.h"
#include "host/module/AppLifecycle.h"
#include "host/module/GameInput.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace desktop {

class DesktopSession final : public module_loop::GameInput::Receiver {
  public:
    // The touch id of the mouse and of script touches.
    static constexpr int kPointerTouch = 0;

    // `clockEpoch`: seconds since 1970 at the director's clock time zero. The
    // director's clock must be set before. `when`: whether every frame is
    // drawn or only the one a screenshot needs (a window always draws every
    // frame). Nothing is owned; the session becomes the director's frame sink
    // until it is destroyed.
    DesktopSession(Display& display, StandInHost& activity, double clockEpoch,
                   Rasterise when = Rasterise::EveryFrame);
    ~DesktopSession() override;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // After launch: the window takes the view's name, the renderer the
    // game's design size.
    void launched();

    void runFrame();
    // The host calls runFrame at its own frame times (a browser page's
    // animation frames): a window's frame no longer waits for the next one.
    void pacedByHost() { waitsForFrames_ = false; }
    // The audio device opens once the first frame is shown (AudioStart.h).
    void openAudioAfterFirstFrame() { audioPending_ = true; }
    // Frames until `seconds` of clock time have passed (or the session ends).
    void runFor(double seconds);
    // Frames until the window closes, the game asks to end or a stop signal
    // comes; a headless session runs them at the real clock's pace.
    void runUntilEnd();
    bool ended() const;

    // Touches and keys at design coordinates, as from a finger.
    void touchBegan(engine::Vec2 location) override;
    void touchMoved(engine::Vec2 location) override;
    void touchEnded(engine::Vec2 location) override;
    void keyBack() override;
    // A key command to the game. While a host stand-in shows, Activate and
    // Cancel are a tap on it and no command reaches the game below.
    void keyPressed(int command) override;
    // A key pressed and released, taken exactly as the window's key events
    // are (`modifiers`: SDL's KMOD_ bits); a script's keys come this way.
    void sendKey(SDL_Keycode key, std::uint16_t modifiers);

    // The lifecycle calls to the application; a second call of the same kind
    // in a row does nothing, as on a phone.
    void background() override;
    void foreground() override;
    // The window's close button, Ctrl+Q, the system ending the app.
    void quit() override;

    // The current frame as a PNG at the output's pixel size; false when it
    // cannot be written. Missing folders are made.
    bool screenshot(const std::string& path);
    // The state as JSON (StateDump.h); false when it cannot be written.
    bool dump(const std::string& path);
    std::string stateJson() const;

    // The stand-in rewarded video, showing or new, completes now.
    void completeReward();

    double clockNow() const { return director_.clock().now(); }

  private:
    void handleEvents();
    void handleEvent(const SDL_Event& event);
    void handleMouseEvent(const SDL_Event& event);
    void handleWindowEvent(std::uint8_t kind);
    // True for the window's own keys, which never reach the game.
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    void syncDesignSize();
    void waitForNextFrame(double frameStart);
    void waitForNextRealFrame();

    engine::Director& director_;
    Display& display_;
    StandInHost& activity_;
    double clockEpoch_;
    OverlayPainter painter_;
    FrameComposer composer_;
    TouchRouter router_;
    module_loop::GameInput input_{*this};
    double lastFrameTime_ = 0.0;
    module_loop::AppLifecycle lifecycle_;
    bool mouseDown_ = false;
    bool realTimePaced_ = false;
    bool audioPending_ = false;
    std::chrono::steady_clock::time_point nextRealFrame_;
    bool waitsForFrames_ = true;
};

}  // namespace desktop
