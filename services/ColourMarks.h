// Colour marks: an opt-in shape for each colour value (0 a disc, 1 a
// triangle, 2 a square, 3 a diamond), so that the four colours can be told
// apart by players who cannot tell the hues apart. The switch is kept in the
// key-value settings store under "colour_marks": 1 is on, anything else or
// no entry is off.
#pragma once

inline constexpr const char* kColourMarksKey = "colour_marks";

// Whether the marks are shown (read from the settings store).
bool ColourMarksOn();
// Keeps the switch in the settings store.
void SetColourMarksOn(bool on);
// The picture of colour 0..3's mark; null for any other value.
const char* ColourMarkPicture(int colour);
