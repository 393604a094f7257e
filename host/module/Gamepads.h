// Gamepad play: SDL's game controllers as engine key commands. Every pad
// plugged in is opened, at the start and when it comes later; all of them
// act as one. Buttons send their command on the press; the d-pad and the
// left stick send arrows that repeat while held (HeldDirections).
//
// The object owns SDL's game controller subsystem: started when it is made,
// ended with it. Without pads nothing of it shows.
#pragma once

#include <SDL_gamecontroller.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>

#include "host/module/HeldDirections.h"

union SDL_Event;

namespace module_loop {

// The command of a pad's button (an SDL_GameControllerButton), or none.
std::optional<int> padButtonCommand(int button);
// The arrow the left stick points at, or none inside the dead zone: the
// axis pushed further decides.
std::optional<int> stickCommand(int x, int y);

class Gamepads {
  public:
    // How far the stick must lean (of 32767) to count as an arrow.
    static constexpr int kStickDeadZone = 16000;

    explicit Gamepads(std::function<void(int command)> send);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // False when SDL could not start its game controllers: no pads then.
    bool available() const { return available_; }
    std::size_t count() const { return pads_.size(); }

    // At the start of every frame, before its events: the frame's clock
    // time, and the repeats that are due by then.
    void beginFrame(double now);
    // False when `event` is none of the pads'.
    bool handle(const SDL_Event& event);

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int stickX = 0;
        int stickY = 0;
        std::optional<int> stick;  // the arrow the stick holds
    };

    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void button(SDL_JoystickID id, int button, bool down);
    void axis(SDL_JoystickID id, int axis, int value);

    std::function<void(int command)> send_;
    HeldDirections directions_;
    std::map<SDL_JoystickID, Pad> pads_;
    double now_ = 0.0;
    bool available_ = false;
};

}  // namespace module_loop
