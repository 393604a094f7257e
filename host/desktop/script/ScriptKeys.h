// The keys a script names: `up`, `f1`, `kpenter`, `ctrl+shift+z`. A name is
// one key, after any of the modifiers ctrl, shift, alt and gui, each joined
// with '+'; the script sends it as the window's key events would
// (DesktopSession::sendKey).
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

struct ScriptKey {
    SDL_Keycode key = SDLK_UNKNOWN;
    std::uint16_t modifiers = KMOD_NONE;  // SDL's KMOD_ bits, the left-hand keys
};

// Letters a-z, digits 0-9, f1-f12, kp0-kp9 (the keypad's digits), up, down,
// left, right, tab, enter, kpenter, space, backspace, delete, insert, home,
// end, pageup, pagedown, escape. None for anything else, or a modifier named
// twice.
std::optional<ScriptKey> parseScriptKey(std::string_view name);
// The name that parses back to `key`, modifiers in the order ctrl, shift,
// alt, gui (what a program writing scripts puts down); empty for a key or
// modifier that has no name.
std::string scriptKeyName(const ScriptKey& key);

}  // namespace desktop
