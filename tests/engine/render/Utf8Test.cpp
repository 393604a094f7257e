#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesWellFormedTextAndRoundTrips) {
    const std::string text = "a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82";  // a é 你 🙂
    const std::u32string decoded = decodeUtf8(text);
    EXPECT_EQ(decoded, (std::u32string{U'a', U'\u00E9', U'\u4F60', U'\U0001F642'}));
    EXPECT_EQ(encodeUtf8(decoded), text);
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"lone continuation", "a\x80z", U"a\uFFFDz"},
        {"cut-off sequence", "a\xE4\xBD", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8(c.bytes), c.expected);
    }
}

}  // namespace
}  // namespace engine
