/*
 * Checks keyCommand(), which turns an SDL key symbol and its modifier bits into an optional engine
 * command. One table drives a single parameterised test, with a row for each key or combination.
 * The rows fall into three outcomes: a command with a meaning of its own, kKeyOther for a plain
 * key without one, and no command at all. A new key or shortcut needs a row here, and so does a
 * neighbour that must stay unmapped.
 */
#include "host/module/KeyCommands.h"

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/support/NamedCase.h"

namespace module_loop {
namespace {

using test_support::PrintTo;

// One row of the table. An empty command means that the press gives the game nothing, which is a
// different result from kKeyOther, where the game is still told that some key was pressed.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    std::uint16_t modifiers;
    std::optional<int> command;
};

// Typed like the modifiers field. Combined flags such as KMOD_LCTRL | KMOD_RSHIFT are ints, but as
// constants that fit in 16 bits they may stand in the braces without a cast.
constexpr std::uint16_t kNone = KMOD_NONE;
constexpr std::optional<int> kNothing = std::nullopt;

class KeyCommandTest : public testing::TestWithParam<KeyCase> {};

// Comparing optionals checks both whether there is a command and which one, so kKeyOther never
// passes for kNothing.
TEST_P(KeyCommandTest, MapsTheKeyPress) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(keyCommand(c.key, c.modifiers), c.command);
}

// Colour keys count from 1, so the key 4 gives kKeyColour + 3 and 5 falls back to kKeyOther. Shift
// matters for Tab and Ctrl+Z but leaves H alone. Ctrl leaves only Z and Y with a command among the
// rows here, and adding Alt to Ctrl+Z takes that away too. Escape, the phone's back key, lone
// modifiers and the volume key give nothing.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, KeyCommandTest,
    testing::Values(KeyCase{"up", SDLK_UP, kNone, engine::kKeyUp},
                    KeyCase{"down", SDLK_DOWN, kNone, engine::kKeyDown},
                    KeyCase{"left", SDLK_LEFT, kNone, engine::kKeyLeft},
                    KeyCase{"right", SDLK_RIGHT, kNone, engine::kKeyRight},
                    KeyCase{"tab", SDLK_TAB, kNone, engine::kKeyNext},
                    KeyCase{"left shift tab", SDLK_TAB, KMOD_LSHIFT, engine::kKeyPrevious},
                    KeyCase{"right shift tab", SDLK_TAB, KMOD_RSHIFT, engine::kKeyPrevious},
                    KeyCase{"return", SDLK_RETURN, kNone, engine::kKeyActivate},
                    KeyCase{"keypad enter", SDLK_KP_ENTER, kNone, engine::kKeyActivate},
                    KeyCase{"space", SDLK_SPACE, kNone, engine::kKeyActivate},
                    KeyCase{"page up", SDLK_PAGEUP, kNone, engine::kKeyPagePrevious},
                    KeyCase{"page down", SDLK_PAGEDOWN, kNone, engine::kKeyPageNext},
                    KeyCase{"h", SDLK_h, kNone, engine::kKeyHint},
                    KeyCase{"shift h is still h", SDLK_h, KMOD_LSHIFT, engine::kKeyHint},
                    KeyCase{"caps lock h", SDLK_h, KMOD_CAPS, engine::kKeyHint},
                    KeyCase{"p", SDLK_p, kNone, engine::kKeyPause},
                    KeyCase{"1", SDLK_1, kNone, engine::kKeyColour + 0},
                    KeyCase{"2", SDLK_2, kNone, engine::kKeyColour + 1},
                    KeyCase{"3", SDLK_3, kNone, engine::kKeyColour + 2},
                    KeyCase{"4", SDLK_4, kNone, engine::kKeyColour + 3},
                    KeyCase{"keypad 1", SDLK_KP_1, kNone, engine::kKeyColour + 0},
                    KeyCase{"keypad 4 with num lock", SDLK_KP_4, KMOD_NUM, engine::kKeyColour + 3},
                    KeyCase{"5 is no colour", SDLK_5, kNone, engine::kKeyOther},
                    KeyCase{"keypad 5 is no colour", SDLK_KP_5, kNone, engine::kKeyOther},
                    KeyCase{"0", SDLK_0, kNone, engine::kKeyClear},
                    KeyCase{"keypad 0", SDLK_KP_0, kNone, engine::kKeyClear},
                    KeyCase{"backspace", SDLK_BACKSPACE, kNone, engine::kKeyClear},
                    KeyCase{"delete", SDLK_DELETE, kNone, engine::kKeyClear},
                    KeyCase{"ctrl z", SDLK_z, KMOD_LCTRL, engine::kKeyUndo},
                    KeyCase{"right ctrl z", SDLK_z, KMOD_RCTRL, engine::kKeyUndo},
                    KeyCase{"ctrl shift z", SDLK_z, KMOD_LCTRL | KMOD_RSHIFT, engine::kKeyRedo},
                    KeyCase{"ctrl y", SDLK_y, KMOD_LCTRL, engine::kKeyRedo},
                    KeyCase{"z alone", SDLK_z, kNone, engine::kKeyOther},
                    KeyCase{"f1", SDLK_F1, kNone, engine::kKeyHelp},
                    KeyCase{"another letter", SDLK_x, kNone, engine::kKeyOther},
                    KeyCase{"another function key", SDLK_F5, kNone, engine::kKeyOther},
                    KeyCase{"ctrl with another letter", SDLK_x, KMOD_LCTRL, kNothing},
                    KeyCase{"ctrl h", SDLK_h, KMOD_RCTRL, kNothing},
                    KeyCase{"alt h", SDLK_h, KMOD_LALT, kNothing},
                    KeyCase{"alt enter", SDLK_RETURN, KMOD_RALT, kNothing},
                    KeyCase{"gui z", SDLK_z, KMOD_LGUI, kNothing},
                    KeyCase{"ctrl alt z", SDLK_z, KMOD_LCTRL | KMOD_LALT, kNothing},
                    KeyCase{"escape", SDLK_ESCAPE, kNone, kNothing},
                    KeyCase{"phone back", SDLK_AC_BACK, kNone, kNothing},
                    KeyCase{"shift alone", SDLK_LSHIFT, KMOD_LSHIFT, kNothing},
                    KeyCase{"ctrl alone", SDLK_RCTRL, KMOD_RCTRL, kNothing},
                    KeyCase{"caps lock", SDLK_CAPSLOCK, kNone, kNothing},
                    KeyCase{"volume up", SDLK_VOLUMEUP, kNone, kNothing}),
    test_support::CaseName{});

}  // namespace
}  // namespace module_loop
