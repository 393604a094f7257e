// Fills a count into a format that comes from a string table (such as
// "TotalCompleted"). A table text is outside input, so it is used as a printf
// format only when it holds at most one integer conversion ("%d" or "%i",
// optionally with flags and width) and otherwise only "%%": a text without a
// conversion, such as the key shown for a missing text, prints as it is. Any
// other text shows the number alone.
#pragma once

#include <string>

// True when `format` is safe to fill with one int.
bool IsSafeCountFormat(const char* format);

// `format` filled with `value`, or the number alone when the format is unsafe.
std::string FormatCount(const char* format, int value);
