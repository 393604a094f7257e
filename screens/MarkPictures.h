// The colour marks' pictures on the board view: the mark of a fill's colour
// in the corner of its cell, one centred on a palette swatch, and a small one
// in the outer corner of each of a clue's four count badges. A mark is a
// plate in the scheme background with the colour's shape on it in the text
// colour, so the shape reads at the scheme's own contrast on every fill.
// Marks are extra children (tags::BoardCell::kColourMarkTag) drawn above the
// cell frame and the tutorial's letters; nothing else of their parent
// changes. Whether a mark shows is the caller's to decide.
#pragma once

#include "engine/core/Node.h"

namespace mark_pictures {

// Adds the mark of colour 0..3 to a board cell's fill.
void AddToFill(engine::Node& cell, int colour);
// Adds the mark of colour 0..3 to a palette swatch.
void AddToSwatch(engine::Node& swatch, int colour);
// Adds each colour's mark to its count badge of a clue.
void AddToClue(engine::Node& clue);
// Removes every mark of `parent`.
void RemoveAll(engine::Node& parent);

}  // namespace mark_pictures
