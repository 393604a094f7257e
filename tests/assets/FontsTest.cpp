// The shipped fonts: Dosis Bold for the game's texts, the two Noto Sans CJK
// subsets holding every character of their Chinese tables, and the licences.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Utf8.h"
#include "tests/assets/BuiltData.h"
#include "tests/assets/StringTables.h"
#include "tests/assets/TestPaths.h"
#include "tests/support/NamedCase.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct FontCase {
    std::string table;  // language code of the string table it must cover
    std::string name;   // the font file, below the resource root
    std::string family;
};

class FontTest : public testing::TestWithParam<FontCase> {
  protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        font_.reset(TTF_OpenFont((kResourceRoot / GetParam().name).c_str(), 40));
        ASSERT_TRUE(font_) << GetParam().name << ": " << TTF_GetError();
    }

    FontPtr font_;
};

TEST_P(FontTest, IsTheBoldFaceOfItsFamily) {
    EXPECT_EQ(std::string(TTF_FontFaceFamilyName(font_.get())), GetParam().family);
    EXPECT_EQ(std::string(TTF_FontFaceStyleName(font_.get())), "Bold");
}

TEST_P(FontTest, HoldsEveryCharacterOfItsTable) {
    const auto bytes = TableBytes(GetParam().table);
    ASSERT_TRUE(bytes);
    std::u32string lacking;
    for (const auto& [key, value] : RawLines(*bytes)) {
        for (const char32_t c : engine::decodeUtf8(value)) {
            if (!TTF_GlyphIsProvided32(font_.get(), static_cast<Uint32>(c)) &&
                lacking.find(c) == std::u32string::npos) {
                lacking += c;
            }
        }
    }
    EXPECT_TRUE(lacking.empty()) << GetParam().name << " lacks \"" << engine::encodeUtf8(lacking)
                                 << "\" of String" << GetParam().table << ".txt";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFonts, FontTest,
    testing::Values(FontCase{"EN", "font/Dosis-Bold.ttf", "Dosis"},
                    FontCase{"SC", "font/NotoSansCJK-SC-Subset.otf", "Noto Sans CJK SC"},
                    FontCase{"TC", "font/NotoSansCJK-TC-Subset.otf", "Noto Sans CJK TC"}),
    [](const auto& testCase) { return "String" + testCase.param.table; });

TEST(FontLicences, ShipBesideTheFonts) {
    for (const char* name : {"font/OFL-Dosis.txt", "font/OFL-NotoSansCJK.txt"}) {
        const auto text = ReadFile(kResourceRoot / name);
        ASSERT_TRUE(text) << name;
        EXPECT_NE(text->find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace assets_test
