#include "engine/render/TextLayout.h"

#include <algorithm>  // std::find

namespace engine {
namespace {

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool inList(char32_t c, std::u32string_view list) {
    return list.find(c) != std::u32string_view::npos;
}

// A line may not start with closing punctuation nor end with opening
// punctuation; the curly quotes of Chinese text count, though they lie
// outside the CJK blocks.
bool noBreakBefore(char32_t c) {
    return inList(c, U"，。、：；！？）】」』〉》〕〗〙〛〞］｝％…・ー”’»›,.!?;:)]}%");
}
bool noBreakAfter(char32_t c) {
    return inList(c, U"（【「『〈《〔〖〘〚〝［｛“‘«‹([{");
}

// May a line break between text[k - 1] and text[k]?
bool canBreakAt(std::u32string_view text, std::size_t k) {
    const char32_t before = text[k - 1];
    const char32_t after = text[k];
    if (isLayoutSpace(after)) {
        return false;  // breaks come after a run of spaces, not inside it
    }
    if (isLayoutSpace(before)) {
        return true;
    }
    return (isCjk(before) || isCjk(after)) && !noBreakBefore(after) && !noBreakAfter(before);
}

std::size_t trimEnd(std::u32string_view text, std::size_t begin, std::size_t end) {
    while (end > begin && isLayoutSpace(text[end - 1])) {
        --end;
    }
    return end;
}

// Wraps one paragraph [begin, end) into `lines`.
void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, int maxWidth,
                   const MeasureSpan& measure, std::vector<TextLine>& lines) {
    std::size_t start = begin;
    do {
        std::size_t lastFit = start;
        for (std::size_t k = start + 1; k <= end; ++k) {
            if (k < end && !canBreakAt(text, k)) {
                continue;
            }
            const std::size_t lineEnd = trimEnd(text, start, k);
            if (lineEnd == start) {
                continue;  // only the leading spaces of the paragraph so far
            }
            if (measure(start, lineEnd) > maxWidth) {
                break;
            }
            lastFit = k;
        }
        if (lastFit == start) {
            // Not even the first word fits: cut it after the last character
            // that fits, keeping at least one.
            lastFit = start;
            while (isLayoutSpace(text[lastFit])) {
                ++lastFit;
            }
            ++lastFit;
            while (lastFit < end && !isLayoutSpace(text[lastFit]) &&
                   measure(start, lastFit + 1) <= maxWidth) {
                ++lastFit;
            }
        }
        lines.push_back({start, trimEnd(text, start, lastFit)});
        start = lastFit;
        while (start < end && isLayoutSpace(text[start])) {
            ++start;
        }
    } while (start < end);
}

}  // namespace

bool isLayoutSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r';
}

std::vector<TextLine> breakLines(std::u32string_view text, int maxWidth,
                                 const MeasureSpan& measure) {
    std::vector<TextLine> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find(U'\n', begin);
        const std::size_t end = newline == std::u32string_view::npos ? text.size() : newline;
        if (maxWidth <= 0 || trimEnd(text, begin, end) == begin) {
            lines.push_back({begin, trimEnd(text, begin, end)});
        } else {
            wrapParagraph(text, begin, end, maxWidth, measure, lines);
        }
        if (newline == std::u32string_view::npos) {
            return lines;
        }
        begin = newline + 1;
    }
}

}  // namespace engine
