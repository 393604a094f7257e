#include "host/module/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "tests/host/app/VirtualPad.h"
#include "tests/support/NamedCase.h"

namespace module_loop {
namespace {

using test_support::PrintTo;

// ---- the maps --------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    int button;
    std::optional<int> command;
};

class PadButtonTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(PadButtonTest, MapsTheButton) {
    EXPECT_EQ(padButtonCommand(GetParam().button), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    EveryButton, PadButtonTest,
    testing::Values(
        ButtonCase{"a", SDL_CONTROLLER_BUTTON_A, engine::kKeyActivate},
        ButtonCase{"b", SDL_CONTROLLER_BUTTON_B, engine::kKeyCancel},
        ButtonCase{"x", SDL_CONTROLLER_BUTTON_X, engine::kKeyHint},
        ButtonCase{"y", SDL_CONTROLLER_BUTTON_Y, engine::kKeyUndo},
        ButtonCase{"start", SDL_CONTROLLER_BUTTON_START, engine::kKeyPause},
        ButtonCase{"back", SDL_CONTROLLER_BUTTON_BACK, engine::kKeyHelp},
        ButtonCase{"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, engine::kKeyPagePrevious},
        ButtonCase{"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::kKeyPageNext},
        ButtonCase{"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, engine::kKeyUp},
        ButtonCase{"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::kKeyDown},
        ButtonCase{"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::kKeyLeft},
        ButtonCase{"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::kKeyRight},
        ButtonCase{"guide", SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
        ButtonCase{"left stick click", SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt},
        ButtonCase{"paddle", SDL_CONTROLLER_BUTTON_PADDLE1, std::nullopt}),
    test_support::CaseName{});

struct StickCase {
    std::string name;
    int x;
    int y;
    std::optional<int> command;
};

// A case named after where the stick leans.
StickCase lean(int x, int y, std::optional<int> command) {
    return {std::to_string(x) + ", " + std::to_string(y), x, y, command};
}

class StickTest : public testing::TestWithParam<StickCase> {};

TEST_P(StickTest, PointsWhereTheFurtherAxisLeans) {
    EXPECT_EQ(stickCommand(GetParam().x, GetParam().y), GetParam().command);
}

constexpr int kEdge = Gamepads::kStickDeadZone;

INSTANTIATE_TEST_SUITE_P(
    Leans, StickTest,
    testing::Values(lean(0, 0, std::nullopt), lean(kEdge - 1, 0, std::nullopt),
                    lean(0, -(kEdge - 1), std::nullopt), lean(kEdge, 0, engine::kKeyRight),
                    lean(-32768, 0, engine::kKeyLeft), lean(0, -kEdge, engine::kKeyUp),
                    lean(0, 32767, engine::kKeyDown), lean(20000, -25000, engine::kKeyUp),
                    lean(-25000, 20000, engine::kKeyLeft),
                    lean(kEdge - 1, kEdge - 2, std::nullopt)),
    test_support::CaseName{});

// ---- pads through SDL's virtual joysticks ----------------------------------------

using Sent = std::vector<std::pair<int, int>>;  // frame, command

// Frames as a session runs them: the frame's clock time to the pads, then
// SDL's events. SDL's joysticks stay up across the pads' start and end, so
// that virtual pads can be plugged in before the pads start.
class GamepadsTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
    void TearDown() override {
        pads_.reset();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    void startPads() {
        pads_ = std::make_unique<Gamepads>(
            [this](int command) { sent_.emplace_back(frame_, command); });
        ASSERT_TRUE(pads_->available()) << SDL_GetError();
    }
    void runFrame() {
        ++frame_;
        pads_->beginFrame(frame_ / 60.0);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            pads_->handle(event);
        }
    }
    void runTo(int frame) {
        while (frame_ < frame) {
            runFrame();
        }
    }
    // A button pressed and released, one frame each.
    void click(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.hold(button, true);
        runFrame();
        pad.hold(button, false);
        runFrame();
    }

    std::unique_ptr<Gamepads> pads_;
    int frame_ = 0;
    Sent sent_;
};

TEST_F(GamepadsTest, APadPluggedInBeforeTheStartPlays) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    const int othersAtStart = SDL_NumJoysticks() - 1;
    startPads();
    EXPECT_EQ(pads_->count(), static_cast<std::size_t>(othersAtStart) + 1);
    runFrame();  // SDL's added event for the same pad opens nothing more
    EXPECT_EQ(pads_->count(), static_cast<std::size_t>(othersAtStart) + 1);

    const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A,
                                                SDL_CONTROLLER_BUTTON_B,
                                                SDL_CONTROLLER_BUTTON_X,
                                                SDL_CONTROLLER_BUTTON_Y,
                                                SDL_CONTROLLER_BUTTON_START,
                                                SDL_CONTROLLER_BUTTON_BACK,
                                                SDL_CONTROLLER_BUTTON_GUIDE,
                                                SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    for (const SDL_GameControllerButton button : buttons) {
        click(pad, button);
    }
    // Each on its press, the guide button nothing; held buttons do not repeat.
    EXPECT_EQ(sent_, (Sent{{2, engine::kKeyActivate},
                           {4, engine::kKeyCancel},
                           {6, engine::kKeyHint},
                           {8, engine::kKeyUndo},
                           {10, engine::kKeyPause},
                           {12, engine::kKeyHelp},
                           {16, engine::kKeyPagePrevious},
                           {18, engine::kKeyPageNext}}));
}

TEST_F(GamepadsTest, PadsComeAndGoWhileTheGameRuns) {
    startPads();
    const std::size_t atStart = pads_->count();
    auto first = std::make_unique<VirtualPad>();
    VirtualPad second;
    ASSERT_TRUE(first->plugged() && second.plugged()) << SDL_GetError();
    runFrame();
    EXPECT_EQ(pads_->count(), atStart + 2);

    // Both act as one: the d-pad held on the first repeats, the second's A
    // comes in between.
    first->hold(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    runFrame();  // frame 2
    runTo(10);
    click(second, SDL_CONTROLLER_BUTTON_A);  // pressed at frame 11
    runTo(26);
    // Unplugged while held: its arrow stops, the other pad plays on.
    first.reset();
    runTo(60);
    EXPECT_EQ(pads_->count(), atStart + 1);
    click(second, SDL_CONTROLLER_BUTTON_B);  // pressed at frame 61
    EXPECT_EQ(sent_, (Sent{{2, engine::kKeyUp},
                           {11, engine::kKeyActivate},
                           {26, engine::kKeyUp},
                           {61, engine::kKeyCancel}}));
}

TEST_F(GamepadsTest, TheStickLeansPastTheDeadZoneAndRepeatsLikeTheDpad) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    startPads();
    runFrame();
    pad.lean(SDL_CONTROLLER_AXIS_LEFTX, kEdge / 2);  // resting slack: nothing
    runTo(5);
    pad.lean(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    runFrame();  // frame 6: right
    runTo(30);   // repeated at frame 30
    pad.lean(SDL_CONTROLLER_AXIS_LEFTY, -32000);
    runFrame();  // frame 31: further up than right, a new arrow
    runTo(53);
    pad.lean(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.lean(SDL_CONTROLLER_AXIS_LEFTY, 0);
    runFrame();  // frame 54: back in the middle before the repeat due at 55
    runTo(120);
    // The right stick and the triggers are not arrows.
    pad.lean(SDL_CONTROLLER_AXIS_RIGHTX, 32000);
    pad.lean(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32000);
    runTo(130);
    EXPECT_EQ(sent_, (Sent{{6, engine::kKeyRight}, {30, engine::kKeyRight}, {31, engine::kKeyUp}}));
}

TEST_F(GamepadsTest, WithoutPadsNothingIsSent) {
    startPads();
    runTo(30);
    EXPECT_TRUE(sent_.empty());
}

}  // namespace
}  // namespace module_loop
