// String tables: every parsing rule of the key=value files, lookups, and
// the language choice of the localized front.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "services/LocalizedString.h"
#include "services/xnExtstrMini.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/NamedCase.h"

namespace {

using pexiro::testing::TempDir;
using test_support::PrintTo;

// Frees the table when the test ends.
struct TableDeleter {
    // Tables are released through their own Free and not with delete. A unique_ptr skips its
    // deleter for null, so a failed Import can be held in a Table too.
    void operator()(xnExtstrMini* table) const { table->Free(); }
};
using Table = std::unique_ptr<xnExtstrMini, TableDeleter>;

// The size is passed along, so a NUL inside the text reaches the parser and does not shorten the
// input here.
Table parse(const std::string& text) {
    return Table(xnExtstrMini::ImportFromMemory(reinterpret_cast<const unsigned char*>(text.data()),
                                                text.size()));
}

struct ParseCase {
    const char* name;
    std::string file;
    std::string key;
    const char* value;  // null: the key is missing (GetString returns the key)
};

// `file` parsed gives the case's value for its key, or the key itself.
void ExpectLookup(const ParseCase& c, const std::string& file) {
    const Table table = parse(file);
    // The pointer is kept because a missing key is recognised by address: GetString hands back the
    // very pointer it was given.
    const char* key = c.key.c_str();
    const char* got = table->GetString(key);
    if (c.value == nullptr) {
        EXPECT_EQ(got, key);  // the very pointer that was passed in
    } else {
        // Tells a stored value from the fallback even if both had the same text.
        EXPECT_NE(got, key);
        EXPECT_EQ(std::string(got), c.value);
    }
}

// Lines of up to two characters are skipped, counted after the escapes are resolved. The three
// characters of "/nx" become a line feed and an x, so that line is dropped, while "a/n=" still has
// three and gives an empty value.
class StringTableParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(StringTableParse, GivesTheValueOrTheKey) {
    ExpectLookup(GetParam(), GetParam().file);
}

// Both /n and \n in the file stand for a line feed, in keys as well as values. In "a//nb" the
// first slash is not followed by n and stays, and the second forms the escape. At most one quote
// is removed from each end of a value, so ""x"" keeps an inner pair, and a lone quote leaves an
// empty value. The two cases with a NUL give the length 12 explicitly, since the literal alone
// would end at "b=2". The accented letters differ only in one byte outside ASCII, which lookups do
// not fold.
INSTANTIATE_TEST_SUITE_P(
    Rules, StringTableParse,
    ::testing::Values(
        ParseCase{"PlainLine", "msg=Hello\n", "msg", "Hello"},
        ParseCase{"LastLineWithoutLineFeed", "a=1\nmsg=Hello", "msg", "Hello"},
        ParseCase{"SlashEscape", "msg=Hello/nWorld\n", "msg", "Hello\nWorld"},
        ParseCase{"BackslashEscapesAdjacent", "msg=A\\n\\nB\n", "msg", "A\n\nB"},
        ParseCase{"MixedEscapesAdjacent", "msg=/n\\n/n\n", "msg", "\n\n\n"},
        ParseCase{"EscapeNeedsLowerN", "msg=A/NB\\x\n", "msg", "A/NB\\x"},
        ParseCase{"DoubledSlashBeforeN", "msg=a//nb\n", "msg", "a/\nb"},
        ParseCase{"EscapeInKey", "a/nb=1\n", "a\nb", "1"},
        ParseCase{"EscapeMakesLineShort", "/nx\n", "\nx", nullptr},
        ParseCase{"EscapeCountsAsOneCharacter", "a/n=\n", "a\n", ""},
        ParseCase{"BothQuotesDropped", "msg=\"Hi there\"\n", "msg", "Hi there"},
        ParseCase{"OnlyLeadingQuote", "msg=\"Hi\n", "msg", "Hi"},
        ParseCase{"OnlyTrailingQuote", "msg=Hi\"\n", "msg", "Hi"},
        ParseCase{"SingleQuoteCharacter", "msg=\"\n", "msg", ""},
        ParseCase{"TwoQuoteCharacters", "msg=\"\"\n", "msg", ""},
        ParseCase{"InnerQuotesStay", "msg=\"say \"hi\"\"\n", "msg", "say \"hi\""},
        ParseCase{"OnlyOneQuoteEachSide", "msg=\"\"x\"\"\n", "msg", "\"x\""},
        ParseCase{"EmptyValue", "ab=\n", "ab", ""},
        ParseCase{"TwoCharacterLineSkipped", "a=\n", "a", nullptr},
        ParseCase{"TwoCharacterEmptyKeySkipped", "=x\n", "", nullptr},
        ParseCase{"EmptyKey", "=xy\n", "", "xy"},
        ParseCase{"FirstEqualsSplits", "k=a=b\n", "k", "a=b"},
        ParseCase{"NoEqualsSkipped", "keyvalue\n", "keyvalue", nullptr},
        ParseCase{"CommentSkipped", ";note=1\n", ";note", nullptr},
        ParseCase{"SemicolonLaterIsPlain", "a;b=1\n", "a;b", "1"},
        ParseCase{"LeadingSpaceStaysInKey", " key=1\n", " key", "1"},
        ParseCase{"LeadingSpaceKeyIsNotTheTrimmedKey", " key=1\n", "key", nullptr},
        ParseCase{"TrailingSpacesStay", "k = v \n", "k ", " v "},
        ParseCase{"EmptyLinesVanish", "\n\n\nmsg=1\n\n\nother=2\n", "other", "2"},
        ParseCase{"FirstKeyWins", "Key=1\nKEY=2\nkey=3\n", "key", "1"},
        ParseCase{"LookupFoldsCase", "MsgExit=Quit?\n", "MSGEXIT", "Quit?"},
        ParseCase{"OnlyAsciiIsFolded", "\xC3\x89t\xC3\xA9=1\n", "\xC3\xA9t\xC3\xA9", nullptr},
        ParseCase{"Utf8BytesKept", "TotalCompleted=\xE5\xAE\x8C\xE6\x88\x90 %d%%\n",
                  "TotalCompleted", "\xE5\xAE\x8C\xE6\x88\x90 %d%%"},
        ParseCase{"TextEndsAtNul", std::string("a=1\nb=2\0c=3\n", 12), "c", nullptr},
        ParseCase{"BeforeNulStillParsed", std::string("a=1\nb=2\0c=3\n", 12), "b", "2"},
        ParseCase{"MissingKey", "msg=1\n", "nothing", nullptr},
        ParseCase{"EmptyFile", "", "msg", nullptr}),
    test_support::CaseName{});

// The rules that meet a line's end, with the file written with each line end.
struct LineEnd {
    const char* name;
    const char* text;
};

class StringTableLineEnds : public ::testing::TestWithParam<std::tuple<ParseCase, LineEnd>> {};

// Rewrites every line feed of the case as the line end under test and expects the same lookup
// result. A carriage return left on the line would hide a closing quote, which would no longer be
// the last character, and would lengthen "a=" to three characters, so that it became an entry.
TEST_P(StringTableLineEnds, EndTheLineWithoutReachingKeyOrValue) {
    const auto& [c, end] = GetParam();
    std::string file;
    // Only real line feeds are replaced. The escape in "A/n" is a slash and a letter at this point
    // and passes through unchanged.
    for (const char ch : c.file) {
        file += ch == '\n' ? std::string(end.text) : std::string(1, ch);
    }
    ExpectLookup(c, file);
}

// Combine runs each of the 11 texts with each of the 3 line ends, 33 tests in all.
INSTANTIATE_TEST_SUITE_P(
    Rules, StringTableLineEnds,
    ::testing::Combine(
        ::testing::Values(ParseCase{"PlainValue", "msg=Hello\nnext=1\n", "msg", "Hello"},
                          ParseCase{"BothQuotesDropped", "msg=\"Hi there\"\nnext=1\n", "msg",
                                    "Hi there"},
                          ParseCase{"QuotedLastLine", "a=1\nmsg=\"Hi\"\n", "msg", "Hi"},
                          ParseCase{"QuotedLastLineWithoutEnd", "a=1\nmsg=\"Hi\"", "msg", "Hi"},
                          ParseCase{"OnlyTrailingQuote", "msg=Hi\"\n", "msg", "Hi"},
                          ParseCase{"EmptyValue", "ab=\nnext=1\n", "ab", ""},
                          ParseCase{"TwoCharacterLineSkipped", "a=\nnext=1\n", "a", nullptr},
                          ParseCase{"EscapeAtTheEnd", "msg=A/n\nnext=1\n", "msg", "A\n"},
                          ParseCase{"CommentSkipped", ";c=1\nmsg=2\n", ";c", nullptr},
                          ParseCase{"EmptyLinesVanish", "\n\nmsg=1\n\n\nother=2\n", "other", "2"},
                          ParseCase{"LineAfterEmptyLines", "\n\nmsg=1\n\n", "msg", "1"}),
        ::testing::Values(LineEnd{"LF", "\n"}, LineEnd{"CRLF", "\r\n"}, LineEnd{"CR", "\r"})),
    [](const ::testing::TestParamInfo<std::tuple<ParseCase, LineEnd>>& tested) {
        // The parameter is a tuple without a name of its own, so the two names are joined, for
        // example PlainValue_CRLF. Test names must be unique within the suite.
        return std::string(std::get<0>(tested.param).name) + "_" + std::get<1>(tested.param).name;
    });

// After c come a line feed, a carriage return and a CR LF pair, which add only empty lines. The
// last entry has no line end at all.
TEST(StringTable, LineEndsMayBeMixedInOneFile) {
    const Table table = parse("a=\"1\"\r\nb=\"2\"\rc=\"3\"\n\r\r\nd=4");
    EXPECT_EQ(table->size(), 4u);
    for (const auto& [key, value] : {std::pair{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}) {
        EXPECT_STREQ(table->GetString(key), value) << key;
    }
}

// Every line but the last two breaks a rule: a comment, lines that are too short, one without an
// equals sign, and empty ones. OK=2 repeats the key ok in another case, so one entry remains.
TEST(StringTable, SkippedLinesMakeNoEntries) {
    const Table table = parse(";comment=1\na=\nxy\nnoequals\n\n\n=x\nok=1\nOK=2\n");
    EXPECT_EQ(table->size(), 1u);
}

// The static form accepts a null table, so callers can look up texts before or without a loaded
// file. A null key comes back as null.
TEST(StringTable, NullTableAndNullKeyGiveTheKey) {
    const char* key = "msg";
    EXPECT_EQ(xnExtstrMini::GetString(nullptr, key), key);
    const Table table = parse("msg=1\n");
    EXPECT_STREQ(xnExtstrMini::GetString(table.get(), key), "1");
    EXPECT_EQ(table->GetString(nullptr), nullptr);
}

// The length of 5 must not lead to a read when there is no data. The result is a usable empty
// table and not null.
TEST(StringTable, NullDataGivesAnEmptyTable) {
    const Table table(xnExtstrMini::ImportFromMemory(nullptr, 5));
    EXPECT_EQ(table->size(), 0u);
}

TEST(StringTable, ValuesDoNotDependOnTheCallersBytes) {
    std::string text = "msg=Hello\n";
    const Table table = parse(text);
    // Overwrites the text with the same length, so it stays in the same buffer. A table that
    // pointed into the caller's bytes would now show x's.
    text.assign(text.size(), 'x');
    EXPECT_STREQ(table->GetString("msg"), "Hello");
}

// The string files come through the resource search.
class StringFiles : public ::testing::Test {
  protected:
    // The reset comes first so that no root or search path from an earlier test remains. With Data
    // as a search path, files written to Data/ are found by their bare names.
    void SetUp() override {
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setResourceRoot(root.path());
        engine::FileUtils::instance().addSearchPath("Data");
    }
    // The localized strings live in a global, so it is deleted and set to null here. Otherwise the
    // next test would start with this test's texts or a dangling pointer.
    void TearDown() override {
        delete g_pLocalizedString;
        g_pLocalizedString = nullptr;
        engine::setLanguageOverride("");
        engine::FileUtils::resetInstance();
    }

    TempDir root;
};

// A missing file gives null, unlike null data in memory, which gives an empty table. Callers of
// Import have to check the result.
TEST_F(StringFiles, ImportReadsThroughTheSearchPaths) {
    root.write("Data/StringEN.txt", "MsgExit=Quit?\n");
    const Table table(xnExtstrMini::Import("StringEN.txt"));
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->GetString("msgexit"), "Quit?");
    EXPECT_EQ(xnExtstrMini::Import("StringTC.txt"), nullptr);
}

struct LanguageCase {
    const char* name;  // the language setting
    std::int32_t slot;
    const char* expected;  // the value of "hello" from that slot's file
};

class LocalizedStringLanguage : public StringFiles,
                                public ::testing::WithParamInterface<LanguageCase> {};

// All three files exist with different texts, so a wrong choice of language shows up as a wrong
// word and not just as a missing key.
TEST_P(LocalizedStringLanguage, LoadsTheFileOfTheLanguageSlot) {
    root.write("Data/StringEN.txt", "hello=Hello\n");
    root.write("Data/StringSC.txt", "hello=simplified\n");
    root.write("Data/StringTC.txt", "hello=traditional\n");
    engine::setLanguageOverride(GetParam().name);
    ASSERT_TRUE(LocalizedString::Create());
    ASSERT_EQ(LocalizedString::Share(), g_pLocalizedString);
    EXPECT_EQ(LocalizedString::Share()->language, GetParam().slot);
    EXPECT_STREQ(LocalizedString::Share()->GetString("hello"), GetParam().expected);
}

// Slot 0 is English and also serves a language without a file of its own, such as fr_FR. Chinese
// is split by script: zh_CN and zh-Hans use slot 1, zh_TW and zh_HK slot 2.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizedStringLanguage,
                         ::testing::Values(LanguageCase{"en_US", 0, "Hello"},
                                           LanguageCase{"fr_FR", 0, "Hello"},
                                           LanguageCase{"zh_CN", 1, "simplified"},
                                           LanguageCase{"zh-Hans", 1, "simplified"},
                                           LanguageCase{"zh_TW", 2, "traditional"},
                                           LanguageCase{"zh_HK", 2, "traditional"}),
                         test_support::CaseName{});

// Create reports the missing file with false but still leaves an instance with the language slot
// set and no table. Code that asks for texts can therefore go on and shows the keys.
TEST_F(StringFiles, WithoutAFileEveryTextIsItsKey) {
    engine::setLanguageOverride("zh_TW");
    EXPECT_FALSE(LocalizedString::Create());
    ASSERT_NE(LocalizedString::Share(), nullptr);
    EXPECT_EQ(LocalizedString::Share()->language, 2);
    EXPECT_EQ(LocalizedString::Share()->table, nullptr);
    const char* key = "MsgExit";
    EXPECT_EQ(LocalizedString::Share()->GetString(key), key);
}

// Unlike PlayerInfo::Create, a second call loads again and takes effect, which is what a change of
// language needs. Share is asked anew afterwards, and a pointer kept from before the call should
// not be relied on.
TEST_F(StringFiles, CreateAgainReplacesTheInstance) {
    root.write("Data/StringEN.txt", "hello=first\n");
    engine::setLanguageOverride("en");
    ASSERT_TRUE(LocalizedString::Create());
    root.write("Data/StringEN.txt", "hello=second\n");
    ASSERT_TRUE(LocalizedString::Create());
    EXPECT_STREQ(LocalizedString::Share()->GetString("hello"), "second");
}

}  // namespace
