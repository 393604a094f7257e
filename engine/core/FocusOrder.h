// Where keyboard focus goes among a screen's controls, from their boxes alone
// (window design units): the nearest box in an arrow's direction, and the
// reading order that Tab and Shift+Tab follow (rows from the top, each row
// from the left), and which of the key commands move focus at all. Nothing
// here knows what the boxes are.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

enum class FocusDirection { Up, Down, Left, Right };

// The index of the box nearest to boxes[from] in `direction`, judged by their
// centres: only boxes whose centre lies beyond `from`'s in that direction
// count, and a step sideways costs three times a step straight on. `from`
// itself when no box lies that way (focus does not wrap).
int nearestInDirection(const std::vector<Rect>& boxes, int from, FocusDirection direction);

// The indices of `boxes` in reading order. A box starts a new row when its
// centre lies below the centre of the row's first box by more than half the
// smaller of the two heights.
std::vector<int> readingOrder(const std::vector<Rect>& boxes);

// The box `step` places after boxes[from] in reading order (negative steps go
// back), wrapping at both ends; -1 when there are no boxes, and the first in
// reading order when `from` is not an index of `boxes`.
int stepInReadingOrder(const std::vector<Rect>& boxes, int from, int step);

// Whether the key command moves focus: an arrow, Next or Previous.
bool movesFocus(int keyCode);
// Where such a key takes focus from boxes[from]: an arrow to the nearest box
// that way, Next and Previous one step through reading order; `from` for
// any other key.
int moveFocus(const std::vector<Rect>& boxes, int from, int keyCode);

}  // namespace engine
