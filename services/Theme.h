// The screens' look in one place: the day and night schemes, the game's
// font, the click sound, the time of a slide, the scale of a board cell,
// the grey of a disabled button and the blue of alert and tutorial panels.
// It sits in services/ so that PlayerInfo::GetFontColor and every screen
// read the same values.
#pragma once

#include "engine/core/Geometry.h"

namespace theme {

// Day paints the light colour behind the dark text; night swaps the two.
inline constexpr engine::Color3B kLight{218, 237, 241};
inline constexpr engine::Color3B kDark{81, 93, 106};

constexpr engine::Color3B BackgroundColour(bool night) {
    return night ? kDark : kLight;
}
constexpr engine::Color3B TextColour(bool night) {
    return night ? kLight : kDark;
}

inline constexpr engine::Color3B kDisabledGrey{200, 200, 200};
inline constexpr engine::Color3B kPanelBlue{92, 198, 228};

inline constexpr const char* kFontFile = "font/Dosis-Bold.ttf";
inline constexpr const char* kClickSound = "click.mp3";

// Screens, the tutorial's texts and an alert's panel slide in this time.
inline constexpr double kSlideSeconds = 0.3;
// Board cells show at this scale; a fill or label is added at scale 1.
inline constexpr float kCellScale = 0.95f;
// A group leaving the screen takes this tag while it slides away.
inline constexpr int kLeavingTag = -1;

}  // namespace theme
