/*
 * Converts between UTF-8 bytes and code points, keeping no state between calls. Decoding takes the
 * sequence length and top bits from the lead byte, then adds six bits per continuation byte;
 * encoding splits a code point the same way. Well-formed text survives a round trip, but a
 * malformed byte comes back as the three bytes of U+FFFD.
 */
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each code point uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t cp = 0;
        // Smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused.
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1Fu;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0Fu;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07u;
            minimum = 0x10000;
        }
        // Length is still 0 for a stray continuation byte or a lead of 0xF8 and above. The bounds
        // test must precede the loop, which reads text[i + k].
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = isContinuation(byte);
            // E2 82 AC goes 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (byte & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        valid = valid && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (valid) {
            out.push_back(cp);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Skips one byte only, so E2 41 gives U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

std::string encodeUtf8(std::u32string_view codePoints) {
    std::string out;
    // Only a lower bound: code points from 0x80 up take two to four bytes.
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
