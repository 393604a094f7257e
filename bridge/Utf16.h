// Exact conversion between standard UTF-8 and UTF-16, the string form of the
// platform's managed strings. Supplementary characters become surrogate pairs
// and back; NUL is an ordinary character. Ill-formed input (a stray
// continuation byte, a truncated or overlong sequence, an encoded surrogate,
// a lone surrogate in UTF-16) becomes U+FFFD, one per maximal bad part, so a
// bad byte never swallows the text after it.
#pragma once

#include <string>
#include <string_view>

namespace bridge {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace bridge
