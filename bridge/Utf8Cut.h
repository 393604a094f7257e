// Cutting UTF-8 text to a byte limit without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

namespace bridge {

// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// inside a UTF-8 sequence: a character that would be split is dropped whole.
// Bytes that are not UTF-8 are treated as one-byte characters.
std::string_view cutUtf8(std::string_view text, std::size_t maxBytes);

}  // namespace bridge
