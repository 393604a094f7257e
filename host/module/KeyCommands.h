// Keyboard play: the engine key command (engine/core/Input.h) that a key
// press makes, on every host. Letters and digits are read by their keysym,
// so the layout's letters are what the player sees on the keys. Escape and
// AC_BACK make none: they are the back key, sent on release (GameInput).
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

namespace module_loop {

// The command of a key pressed (or repeated) with `modifiers` held (SDL's
// KMOD_ bits), or none. With Ctrl only Z and Y mean something (undo and
// redo); with Alt or GUI nothing does, so the system's and the desktop's
// shortcuts stay theirs. Keys without a command of their own are kKeyOther,
// but for a modifier or lock key alone and the sound keys.
std::optional<int> keyCommand(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace module_loop
