// A small application for exercising the desktop host without the game: a
// scene with a background, a label, a sprite from a file and a menu whose
// buttons count taps, call up the host's stand-ins (interstitial, rewarded
// video, achievements) and report what came back. Counters go to the
// settings store so that a state dump shows them.
//
// Settings keys: "taps", "back_keys", "rewards", "background_calls",
// "foreground_calls", and "pressed_COMMAND" for each key command
// (engine/core/Input.h) pressed. Tags: background 1, menu 2, label 20, sprite 21, a
// draggable square 22 (its user value counts moves); buttons count 10, ad 11,
// reward 12, achievements 13, a disabled one 14. The third back key ends the
// application.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/platform/Application.h"

namespace testapp {

inline constexpr int kMenuTag = 2;
inline constexpr int kLabelTag = 20;
inline constexpr int kSpriteTag = 21;
inline constexpr int kPuckTag = 22;
inline constexpr int kCountButton = 10;
inline constexpr int kAdButton = 11;
inline constexpr int kRewardButton = 12;
inline constexpr int kAchievementsButton = 13;
inline constexpr int kDisabledButton = 14;

// The game's rule: at least 640 x 1136 design units with the screen's
// aspect ratio.
engine::Size designSizeFor(engine::Size screenPixels);

class TestApplication final : public engine::Application {
  public:
    bool launchFinished() override;
    void enteredBackground() override;
    void enteringForeground() override;
};

}  // namespace testapp
