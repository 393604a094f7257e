// Line breaking for labels, independent of fonts: the caller measures spans
// of code points. Paragraphs end at '\n'. With a width, a paragraph wraps at
// spaces and between CJK characters (not before closing or after opening
// punctuation); a word wider than the whole width is cut between characters.
// Spaces at the end of a line are not part of it; spaces at the start of a
// paragraph are kept, those where a line was wrapped are dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::size_t begin = 0;  // code point range [begin, end)
    std::size_t end = 0;
    constexpr bool operator==(const TextLine&) const = default;
};

// Width in pixels of the code points [begin, end) drawn on one line.
using MeasureSpan = std::function<int(std::size_t begin, std::size_t end)>;

// maxWidth <= 0 breaks only at '\n'.
std::vector<TextLine> breakLines(std::u32string_view text, int maxWidth,
                                 const MeasureSpan& measure);

bool isLayoutSpace(char32_t c);

}  // namespace engine
