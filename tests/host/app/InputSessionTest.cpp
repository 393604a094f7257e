// Keys and pads inside a desktop session in a window (SDL's offscreen video
// driver) on the headless clock: SDL's events as the window gets them, the
// pads the session opens, and the commands that reach the game's key
// listener, frame by frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>  // setenv for SDL's video driver
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/HeadlessClock.h"
#include "tests/host/app/StandInTestHost.h"
#include "tests/host/app/VirtualPad.h"

namespace desktop {
namespace {

using module_loop::VirtualPad;
using Sent = std::vector<std::pair<std::uint64_t, int>>;  // frame, command

// Fixture that drives a real DesktopSession and records what reaches the game. SetUp() builds a
// scene whose key listener fills sent_ with pressed commands and released_ with released keys. A
// test then calls start() once to make the display and session, and alternates between queuing
// input and runTo().
class InputSessionTest : public testing::Test {
  protected:
    void SetUp() override {
        // Must be set before start() opens a display, since SDL reads the driver's name when its
        // video subsystem starts. The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The offscreen window never has the keyboard's focus, which pads need.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Started here so that a test can plug in its VirtualPad before there is a session. SDL
        // counts the starts of a subsystem, and TearDown() gives this one back.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        engine::Director::resetInstance();
        engine::Director& director = engine::Director::instance();
        director.setClock(std::make_unique<HeadlessClock>(0));
        director.setDesignSize({640.f, 1136.f});
        auto scene = engine::Scene::create();
        auto listener = engine::KeyListener::create();
        // While a frame runs, frame() still gives that frame's own number, so a key queued after
        // runTo(1) is recorded with frame 1.
        listener->onKeyPressed = [this](int command) {
            sent_.emplace_back(frame(), command);
            return true;
        };
        listener->onKeyReleased = [this](int key) { released_.push_back(key); };
        scene->addKeyListener(listener);
        director.runWithScene(scene);
    }

    // The session goes first because it was built on the display. The director is reset as well,
    // so the scene and its callbacks, which point at this fixture, don't carry over into the next
    // test.
    void TearDown() override {
        session_.reset();
        display_.reset();
        engine::Director::resetInstance();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Either kind of display is 64 by 114 and drawn in software; windowed decides whether there is
    // a window to take SDL's events. runTo() uses session_ unchecked, so this has to come before
    // it.
    void start(bool windowed) {
        std::string error;
        display_ = windowed
                       ? Display::openWindow("keys", {{64, 114}, std::nullopt}, error,
                                             engine::RendererKind::Software)
                       : Display::openOffscreen({64, 114}, error, engine::RendererKind::Software);
        ASSERT_TRUE(display_) << error;
        session_ = std::make_unique<DesktopSession>(*display_, activity_, 0.0);
        session_->launched();
    }

    // The frame the next runFrame runs, counted from the first one.
    static std::uint64_t frame() { return engine::Director::instance().frameCount(); }

    // Stops before frame last: from frame 1, runTo(2) runs frame 1 alone. It does nothing when
    // that frame has already been reached.
    void runTo(std::uint64_t last) {
        while (frame() < last) {
            session_->runFrame();
        }
    }

    // Only queues the event; a later runFrame() has to pick it up. Fields not set here stay zero,
    // the scancode and window id among them.
    static void pushKey(std::uint32_t type, SDL_Keycode key, std::uint16_t modifiers, bool repeat) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    DesktopActivity activity_{test::quietHostOptions()};
    std::unique_ptr<Display> display_;
    std::unique_ptr<DesktopSession> session_;
    Sent sent_;
    std::vector<int> released_;
};

// All seven events are queued before a single frame, so both Down commands carry frame 1. Down's
// release must not show up in released_, while Escape arrives only there, as kKeyBack.
TEST_F(InputSessionTest, TheWindowsKeyRepeatsAreCommandsAndItsOwnKeysAreNot) {
    start(true);
    runTo(1);
    pushKey(SDL_KEYDOWN, SDLK_DOWN, KMOD_NONE, false);
    pushKey(SDL_KEYDOWN, SDLK_DOWN, KMOD_NONE, true);
    pushKey(SDL_KEYUP, SDLK_DOWN, KMOD_NONE, false);
    pushKey(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL, true);  // a held Ctrl+Q ends nothing
    pushKey(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, true);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, false);
    pushKey(SDL_KEYUP, SDLK_ESCAPE, KMOD_NONE, false);
    runTo(2);
    EXPECT_EQ(sent_, (Sent{{1, engine::kKeyDown}, {1, engine::kKeyDown}}));
    EXPECT_EQ(released_, std::vector<int>{engine::kKeyBack});
    EXPECT_FALSE(session_->ended());
}

TEST_F(InputSessionTest, AWindowsPadsPlayOnTheDirectorsClock) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    start(true);
    runTo(1);
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    runTo(2);  // frame 1: A
    pad.hold(SDL_CONTROLLER_BUTTON_A, false);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    runTo(3);  // frame 2: left, repeated at frame 26
    // Runs frames 3 to 29 with left still held, which takes in the one repeat at frame 26, 24
    // frames after the press. The run on to frame 60 shows that nothing follows the release.
    runTo(30);
    pad.hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    runTo(60);
    EXPECT_EQ(sent_,
              (Sent{{1, engine::kKeyActivate}, {2, engine::kKeyLeft}, {26, engine::kKeyLeft}}));
}

TEST_F(InputSessionTest, AHeadlessRunTakesNoPads) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    // The same pad is plugged in as in the window's test, but the display is offscreen, so A held
    // through frames 1 to 9 must send nothing.
    start(false);
    runTo(1);
    pad.hold(SDL_CONTROLLER_BUTTON_A, true);
    runTo(10);
    EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace desktop
