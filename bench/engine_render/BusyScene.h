// A synthetic scene shaped like the busiest game screen, on 640 x 1136: a
// background colour layer, 200 buttons (sprites from one 1024 x 1024 atlas,
// tinted, one in four half transparent, every third one turned) in a grid of
// 10 columns at a 60-unit pitch, and 80 labels with texts of their own on top
// of two buttons in five.
#pragma once

#include "engine/core/Scene.h"

namespace engine::bench {

inline constexpr int kSprites = 200;
inline constexpr int kLabels = 80;

// With `spinning`, the turned buttons rotate all the time (a quarter turn a
// second), so that every frame has something to update and draw. Uses the
// director's design size and the render resources' frame cache.
RefPtr<Scene> makeBusyScene(bool spinning);

}  // namespace engine::bench
