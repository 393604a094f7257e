#include "host/desktop/dump/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace desktop {
namespace {

TEST(JsonWriterTest, NestsObjectsAndArraysWithCommasAndIndentation) {
    JsonWriter w;
    w.beginObject();
    w.field("name", "cel_21.png");
    w.key("box");
    w.beginArray();
    w.value(1.5);
    w.value(2);
    w.endArray();
    w.key("children");
    w.beginArray();
    w.endArray();
    w.key("empty");
    w.beginObject();
    w.endObject();
    w.field("visible", true);
    w.key("overlay");
    w.null();
    w.endObject();
    EXPECT_EQ(w.str(),
              "{\n"
              "  \"name\": \"cel_21.png\",\n"
              "  \"box\": [\n"
              "    1.5,\n"
              "    2\n"
              "  ],\n"
              "  \"children\": [],\n"
              "  \"empty\": {},\n"
              "  \"visible\": true,\n"
              "  \"overlay\": null\n"
              "}");
}

TEST(JsonWriterTest, InlineArraysStayOnOneLineWithWhatTheyHold) {
    JsonWriter w;
    w.beginObject();
    w.key("box");
    w.beginInlineArray();
    w.value(0.5f);
    w.value(-2);
    w.endArray();
    w.key("calls");
    w.beginArray();
    w.beginInlineArray();
    w.value("onAdmobInit");
    w.beginArray();  // nested in a one-line array: one line too
    w.value(true);
    w.endArray();
    w.endArray();
    w.beginInlineArray();
    w.endArray();
    w.endArray();
    w.endObject();
    EXPECT_EQ(w.str(),
              "{\n"
              "  \"box\": [0.5, -2],\n"
              "  \"calls\": [\n"
              "    [\"onAdmobInit\", [true]],\n"
              "    []\n"
              "  ]\n"
              "}");
}

struct StringCase {
    std::string in;
    std::string out;
};

class JsonStringTest : public testing::TestWithParam<StringCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonRequires) {
    JsonWriter w;
    w.value(GetParam().in);
    EXPECT_EQ(w.str(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Escapes, JsonStringTest,
                         testing::Values(StringCase{"plain", "\"plain\""},
                                         StringCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
                                         StringCase{"line\nnext\r\t", "\"line\\nnext\\r\\t\""},
                                         StringCase{std::string("\x01", 1), "\"\\u0001\""},
                                         StringCase{"\xe4\xb8\xad", "\"\xe4\xb8\xad\""},
                                         // next to a C1 control's lead byte
                                         StringCase{"\xc2\xa0\xc2", "\"\xc2\xa0\xc2\""},
                                         StringCase{"a\x1f\xc2\x9b"
                                                    "2J",
                                                    "\"a\\u001f\\u009b2J\""}));

// Every control character: C0 and DEL as one byte, C1 as its two UTF-8
// bytes. Each comes out as an escape (the short one where JSON has it) and
// leaves its neighbours as they were.
TEST(JsonControlCharacterTest, EveryOneIsEscaped) {
    std::vector<unsigned> controls;
    for (unsigned c = 0; c < 0x20; ++c) {
        controls.push_back(c);
    }
    for (unsigned c = 0x7f; c < 0xa0; ++c) {
        controls.push_back(c);
    }
    const std::map<unsigned, std::string> shortForms{{'\t', "\\t"}, {'\n', "\\n"}, {'\r', "\\r"}};
    for (const unsigned c : controls) {
        const std::string raw = c < 0x80 ? std::string(1, static_cast<char>(c))
                                         : std::string{'\xc2', static_cast<char>(c)};
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\u%04x", c);
        const auto shortForm = shortForms.find(c);
        const std::string escaped = shortForm != shortForms.end() ? shortForm->second : hex;
        JsonWriter w;
        w.value("<" + raw + ">");
        EXPECT_EQ(w.str(), "\"<" + escaped + ">\"") << "code point " << c;
    }
}

struct NumberCase {
    double in;
    const char* out;
};

class JsonNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, WritesShortestRoundTripOrNull) {
    JsonWriter w;
    w.value(GetParam().in);
    EXPECT_EQ(w.str(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, JsonNumberTest,
    testing::Values(NumberCase{0.0, "0"}, NumberCase{-0.0, "0"}, NumberCase{83.75, "83.75"},
                    NumberCase{0.5625, "0.5625"}, NumberCase{-90, "-90"}, NumberCase{0.1, "0.1"},
                    NumberCase{1386.6666666666667, "1386.6666666666667"},
                    NumberCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                    NumberCase{std::numeric_limits<double>::infinity(), "null"}));

struct FloatCase {
    float in;
    const char* out;
};

class JsonFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloatTest, WritesTheShortestFormOfTheFloat) {
    JsonWriter w;
    w.value(GetParam().in);
    EXPECT_EQ(w.str(), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Floats, JsonFloatTest,
                         testing::Values(FloatCase{0.3f, "0.3"}, FloatCase{-0.f, "0"},
                                         FloatCase{1136.f, "1136"}, FloatCase{-12.25f, "-12.25"},
                                         FloatCase{std::numeric_limits<float>::quiet_NaN(),
                                                   "null"}));

}  // namespace
}  // namespace desktop
