#include "host/module/Gamepads.h"

#include <SDL.h>

#include <cstdlib>  // std::abs for the stick's lean
#include <utility>

#include "engine/core/Input.h"

namespace module_loop {
namespace {

// The part number of the stick among a pad's sources of arrows; the d-pad's
// buttons are the others.
constexpr int kStickPart = SDL_CONTROLLER_BUTTON_MAX;

bool isArrow(int command) {
    return command >= engine::kKeyUp && command <= engine::kKeyRight;
}

}  // namespace

std::optional<int> padButtonCommand(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return engine::kKeyActivate;
        case SDL_CONTROLLER_BUTTON_B:
            return engine::kKeyCancel;
        case SDL_CONTROLLER_BUTTON_X:
            return engine::kKeyHint;
        case SDL_CONTROLLER_BUTTON_Y:
            return engine::kKeyUndo;
        case SDL_CONTROLLER_BUTTON_START:
            return engine::kKeyPause;
        case SDL_CONTROLLER_BUTTON_BACK:
            return engine::kKeyHelp;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return engine::kKeyPagePrevious;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return engine::kKeyPageNext;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return engine::kKeyUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return engine::kKeyDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return engine::kKeyLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return engine::kKeyRight;
        default:
            return std::nullopt;  // the guide button, stick clicks, paddles
    }
}

std::optional<int> stickCommand(int x, int y) {
    // SDL's y grows downwards.
    if (std::abs(x) > std::abs(y)) {
        if (std::abs(x) < Gamepads::kStickDeadZone) {
            return std::nullopt;
        }
        return x < 0 ? engine::kKeyLeft : engine::kKeyRight;
    }
    if (std::abs(y) < Gamepads::kStickDeadZone) {
        return std::nullopt;
    }
    return y < 0 ? engine::kKeyUp : engine::kKeyDown;
}

Gamepads::Gamepads(std::function<void(int command)> send)
    : send_(std::move(send)), directions_(send_) {
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) {
        return;
    }
    // SDL also posts an added event for each of these; open() knows them then.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            open(i);
        }
    }
}

Gamepads::~Gamepads() {
    for (const auto& [id, pad] : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    if (available_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::beginFrame(double now) {
    now_ = now;
    directions_.update(now);
}

bool Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);  // a device index
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);  // an instance id
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button,
                   event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis.which, event.caxis.axis, event.caxis.value);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

void Gamepads::open(int deviceIndex) {
    if (!available_) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!pads_.try_emplace(id, Pad{.controller = controller, .stick = std::nullopt}).second) {
        SDL_GameControllerClose(controller);  // open already: SDL counted a second use
    }
}

void Gamepads::close(SDL_JoystickID id) {
    const auto found = pads_.find(id);
    if (found == pads_.end()) {
        return;
    }
    directions_.releasePad(id, now_);
    SDL_GameControllerClose(found->second.controller);
    pads_.erase(found);
}

void Gamepads::button(SDL_JoystickID id, int button, bool down) {
    const std::optional<int> command = padButtonCommand(button);
    if (!command || !pads_.contains(id)) {
        return;
    }
    if (!isArrow(*command)) {
        if (down) {
            send_(*command);
        }
    } else if (down) {
        directions_.press({id, button}, *command, now_);
    } else {
        directions_.release({id, button}, now_);
    }
}

void Gamepads::axis(SDL_JoystickID id, int axis, int value) {
    const auto found = pads_.find(id);
    if (found == pads_.end() ||
        (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY)) {
        return;
    }
    Pad& pad = found->second;
    (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.stickX : pad.stickY) = value;
    const std::optional<int> command = stickCommand(pad.stickX, pad.stickY);
    if (command == pad.stick) {
        return;
    }
    pad.stick = command;
    if (command) {
        directions_.press({id, kStickPart}, *command, now_);
    } else {
        directions_.release({id, kStickPart}, now_);
    }
}

}  // namespace module_loop
