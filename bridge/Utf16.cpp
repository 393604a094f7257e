#include "bridge/Utf16.h"

#include <cstddef>
#include <cstdint>

namespace bridge {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The character at `text[i]`, advancing `i` past it. A bad sequence yields
// U+FFFD and advances past its lead byte and the continuation bytes that
// could still belong to it (the "maximal subpart" rule of Unicode).
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80u) {
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0xC2u || lead > 0xF4u) {
        return kReplacement;  // a continuation byte, an overlong lead or beyond U+10FFFF
    }
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
    } else {
        length = 4;
        value = lead & 0x07u;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) {
            return kReplacement;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
        ++i;
        // The second byte tells an overlong form, a value past U+10FFFF or a
        // surrogate; stop there, so the bytes after it are read afresh.
        const bool overlongOrTooBig =
            (k == 1 && ((length == 3 && value < (0x800 >> 6)) ||
                        (length == 4 && (value < (0x10000 >> 12) || value > (0x10FFFF >> 12)))));
        const bool surrogate =
            k == 1 && length == 3 && value >= (0xD800 >> 6) && value <= (0xDFFF >> 6);
        if (overlongOrTooBig || surrogate) {
            return kReplacement;
        }
    }
    return value;
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        appendUtf16(out, decodeUtf8(utf8, i));
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                               (static_cast<char32_t>(utf16[i + 1]) - 0xDC00);
            appendUtf8(out, c);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace bridge
