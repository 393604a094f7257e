// UTF-8 to code points and back, for text layout. Malformed input never fails:
// each bad byte becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine
