// The mouse wheel over a scrolling list: the list under the pointer scrolls,
// clamped at its ends; anywhere else the wheel does nothing (it never presses
// a button).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace desktop {

// Design units the list moves per notch of the wheel.
inline constexpr float kWheelStep = 60.f;

// `notches` as SDL counts them: positive away from the user, which moves the
// list's top back into view. `at` in window design units. True when a list
// took the wheel.
bool scrollTableViewAt(engine::Node* scene, engine::Vec2 at, float notches);

}  // namespace desktop
