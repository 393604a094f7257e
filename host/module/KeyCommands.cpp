#include "host/module/KeyCommands.h"

#include "engine/core/Input.h"

namespace module_loop {
namespace {

std::optional<int> ctrlCommand(SDL_Keycode key, bool shift) {
    if (key == SDLK_z) {
        return shift ? engine::kKeyRedo : engine::kKeyUndo;
    }
    if (key == SDLK_y) {
        return engine::kKeyRedo;
    }
    return std::nullopt;
}

// Keys that are not a player's move: held for a shortcut, a lock, the
// system's volume, or the back key (its release is what counts).
bool makesNoCommand(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
        case SDLK_VOLUMEUP:
        case SDLK_VOLUMEDOWN:
        case SDLK_MUTE:
        case SDLK_AUDIOMUTE:
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<int> keyCommand(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    if ((modifiers & (KMOD_ALT | KMOD_GUI)) != 0) {
        return std::nullopt;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        return ctrlCommand(key, shift);
    }
    switch (key) {
        case SDLK_UP:
            return engine::kKeyUp;
        case SDLK_DOWN:
            return engine::kKeyDown;
        case SDLK_LEFT:
            return engine::kKeyLeft;
        case SDLK_RIGHT:
            return engine::kKeyRight;
        case SDLK_TAB:
            return shift ? engine::kKeyPrevious : engine::kKeyNext;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return engine::kKeyActivate;
        case SDLK_PAGEUP:
            return engine::kKeyPagePrevious;
        case SDLK_PAGEDOWN:
            return engine::kKeyPageNext;
        case SDLK_h:
            return engine::kKeyHint;
        case SDLK_p:
            return engine::kKeyPause;
        case SDLK_1:
        case SDLK_2:
        case SDLK_3:
        case SDLK_4:
            return engine::kKeyColour + (key - SDLK_1);
        case SDLK_KP_1:
        case SDLK_KP_2:
        case SDLK_KP_3:
        case SDLK_KP_4:
            return engine::kKeyColour + (key - SDLK_KP_1);
        case SDLK_0:
        case SDLK_KP_0:
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
            return engine::kKeyClear;
        case SDLK_F1:
            return engine::kKeyHelp;
        default:
            if (makesNoCommand(key)) {
                return std::nullopt;
            }
            return engine::kKeyOther;
    }
}

}  // namespace module_loop
