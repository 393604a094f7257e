#include "bridge/Utf8Cut.h"

namespace bridge {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Bytes of the sequence a lead byte opens; 1 for ASCII and for bytes that
// cannot open a sequence.
std::size_t sequenceLength(unsigned char lead) {
    if ((lead & 0xE0u) == 0xC0u) {
        return 2;
    }
    if ((lead & 0xF0u) == 0xE0u) {
        return 3;
    }
    if ((lead & 0xF8u) == 0xF0u) {
        return 4;
    }
    return 1;
}

}  // namespace

std::string_view cutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // Walk back from the last byte kept to the lead byte of its character
    // (at most three continuation bytes precede a lead byte).
    std::size_t lead = maxBytes;
    for (int steps = 0; lead > 0 && steps < 4; ++steps) {
        --lead;
        if (!isContinuation(static_cast<unsigned char>(text[lead]))) {
            break;
        }
    }
    const auto leadByte = static_cast<unsigned char>(text[lead]);
    if (maxBytes > 0 && !isContinuation(leadByte) && lead + sequenceLength(leadByte) > maxBytes) {
        return text.substr(0, lead);
    }
    return text.substr(0, maxBytes);
}

}  // namespace bridge
