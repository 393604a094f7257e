// SDL's events as the game takes them on every platform, a phone's included:
// the first finger down plays (others wait until it lifts), the back key
// (Escape, and AC_BACK on a phone), the keys and gamepads of keyboard play
// (KeyCommands.h, Gamepads.h), the application events of the lifecycle and
// the request to quit. A host adds its own (the desktop's mouse, keys and
// window events) before these.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Geometry.h"

union SDL_Event;
struct SDL_TouchFingerEvent;
struct SDL_Window;

namespace engine {
class Renderer;
}

namespace module_loop {

class Gamepads;

// Drops the application events still in SDL's queue, at a run's end (under
// bridge::endGameRun): a pause or quit posted in the run's last frame must
// not reach the next run.
void dropLifecycleEvents();

class GameInput {
  public:
    // What the events become.
    class Receiver {
      public:
        virtual ~Receiver() = default;
        // At design coordinates.
        virtual void touchBegan(engine::Vec2 location) = 0;
        virtual void touchMoved(engine::Vec2 location) = 0;
        virtual void touchEnded(engine::Vec2 location) = 0;
        virtual void keyBack() = 0;
        // A key command of keyboard or gamepad play (engine/core/Input.h),
        // on the press and on each repeat.
        virtual void keyPressed(int command) = 0;
        virtual void background() = 0;
        virtual void foreground() = 0;
        // The window closed or the system ends the app.
        virtual void quit() = 0;

      protected:
        Receiver() = default;
        Receiver(const Receiver&) = default;
        Receiver& operator=(const Receiver&) = default;
    };

    explicit GameInput(Receiver& receiver);
    ~GameInput();
    GameInput(const GameInput&) = delete;
    GameInput& operator=(const GameInput&) = delete;

    // Gamepads play from now on (a host with a window or a screen; a
    // headless run takes none, so its scripts alone drive it).
    void openGamepads();
    // At the start of every frame, before its events: the director's clock
    // time, which times the gamepads' repeats.
    void beginFrame(double now);

    // False when `event` is none of the game's. Fingers are mapped through
    // the renderer's window-to-design transform of `window` (none headless).
    bool handle(const SDL_Event& event, SDL_Window* window, const engine::Renderer& renderer);
    // A finger plays now (the mouse waits).
    bool fingerDown() const { return fingerDown_; }
    // The mouse plays now (fingers wait).
    void setMouseDown(bool down) { mouseDown_ = down; }

  private:
    void handleFinger(const SDL_TouchFingerEvent& finger, SDL_Window* window,
                      const engine::Renderer& renderer);
    bool handleAppEvent(std::uint32_t type);

    Receiver& receiver_;
    std::unique_ptr<Gamepads> pads_;
    bool fingerDown_ = false;
    bool mouseDown_ = false;
    std::int64_t playingFinger_ = 0;  // SDL's id of the finger that plays
};

}  // namespace module_loop
