// Every text fits where the game draws it, measured with the game's own text
// renderer and the built fonts: the panel texts (tutorial steps, alerts) in
// the 600-unit text width above the panel's buttons, the one-line texts in
// the space their screen leaves them.
#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <functional>

#include "engine/render/TextRenderer.h"
#include "puzzle/LevelScript.h"
#include "tests/assets/BuiltData.h"
#include "tests/assets/StringTables.h"
#include "tests/assets/TestPaths.h"
#include "tests/support/NamedCase.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

constexpr const char* kFont = "font/Dosis-Bold.ttf";

// Panel texts hang from 30 units below the panel's top edge (y 422 on a
// 1136-unit window); the panel's buttons (100 units high) are centred at
// y 190, so their tops are at 240.
constexpr float kPanelTextHeight = 422.f - 240.f;

struct FitCase {
    std::string name;  // the key of the text in the string tables
    int size;
    float wrapWidth;  // 0: one line
    float maxWidth;
    float maxHeight;  // 0: no limit
    // Builds the text from the table; nothing when a key is missing.
    std::function<std::optional<std::string>(const xnExtstrMini&)> text;
};

std::function<std::optional<std::string>(const xnExtstrMini&)> Key(const std::string& key) {
    return [key](const xnExtstrMini& table) { return TextOf(table, key); };
}

// The widest percentage: "TotalCompleted" filled with 100.
std::optional<std::string> FullPercent(const xnExtstrMini& table) {
    const auto format = TextOf(table, "TotalCompleted");
    return format ? FormatWithOneInteger(*format, 100) : std::nullopt;
}

// "<name> - <n>%..." and "<name> : <n>%...": a caption and the percentage.
std::function<std::optional<std::string>(const xnExtstrMini&)> WithPercent(
    const std::string& key, const std::string& separator) {
    return [key, separator](const xnExtstrMini& table) -> std::optional<std::string> {
        const auto caption = TextOf(table, key);
        const auto percent = FullPercent(table);
        if (!caption || !percent) {
            return std::nullopt;
        }
        return *caption + separator + *percent;
    };
}

// `key` with its place filled by the widest value the game shows there.
std::function<std::optional<std::string>(const xnExtstrMini&)> Filled(const std::string& key,
                                                                      const std::string& place,
                                                                      const std::string& value) {
    return [key, place, value](const xnExtstrMini& table) -> std::optional<std::string> {
        auto text = TextOf(table, key);
        const std::size_t at = text ? text->find(place) : std::string::npos;
        if (at == std::string::npos) {
            return std::nullopt;
        }
        return text->replace(at, place.size(), value);
    };
}

// The play bar's title of a board of the day: "<prefix> · <difficulty>".
std::optional<std::string> DailyBarTitle(const xnExtstrMini& table) {
    const auto prefix = TextOf(table, "DailyPrefix");
    const auto name = TextOf(table, stageName[3]);
    if (!prefix || !name) {
        return std::nullopt;
    }
    return *prefix + " \u00b7 " + *name;
}

std::vector<FitCase> Cases() {
    std::vector<FitCase> cases;
    const auto panel = [&](const std::string& key) {
        cases.push_back({key, 40, 600.f, 600.f, kPanelTextHeight, Key(key)});
    };
    for (int step = 1; step <= 13; ++step) {
        panel("Help" + std::to_string(step));
    }
    for (const char* key : {"MsgExit", "msg_moregames", "nomore_hint", "askReward", "dlg_thanks"}) {
        panel(key);
    }
    cases.push_back({"TutorialTitle", 40, 0.f, 600.f, 0.f, Key("TutorialTitle")});
    cases.push_back({"CompleteMsg", 60, 0.f, 600.f, 0.f, Key("CompleteMsg")});
    cases.push_back({"dlg_rateAppTitle", 38, 0.f, 600.f, 0.f, Key("dlg_rateAppTitle")});
    cases.push_back({"dlg_rateAppMsg1", 30, 0.f, 600.f, 0.f, Key("dlg_rateAppMsg1")});
    // Between the cancel and confirm buttons (100 wide, at a quarter and three
    // quarters of a 640-unit window).
    cases.push_back({"dlg_rateAppMsg2", 32, 0.f, 220.f, 0.f, Key("dlg_rateAppMsg2")});
    cases.push_back({"TotalCompleted", 40, 0.f, 600.f, 0.f, FullPercent});
    cases.push_back({"allLevel", 40, 0.f, 600.f, 0.f, WithPercent("allLevel", " : ")});
    // The daily page's rows are 460 wide: name and streak start 30 in, the
    // tick takes the last 90.
    cases.push_back({"DailyTitle", 50, 0.f, 600.f, 0.f, Key("DailyTitle")});
    cases.push_back({"DailyStreak", 30, 0.f, 340.f, 0.f, Filled("DailyStreak", "{n}", "9999")});
    cases.push_back({"DailyTime", 40, 0.f, 600.f, 0.f, Filled("DailyTime", "{time}", "99:59:59")});
    cases.push_back({"DailyAnother", 44, 0.f, 440.f, 0.f, Key("DailyAnother")});
    cases.push_back({"DailyPreparing", 40, 0.f, 600.f, 0.f, Key("DailyPreparing")});
    cases.push_back({"DailyBarTitle", 40, 0.f, 400.f, 0.f, DailyBarTitle});
    for (const char* stage : stageName) {
        // The daily page's rows put the difficulty's name at size 44.
        cases.push_back({std::string("DailyRow") + stage, 44, 0.f, 340.f, 0.f, Key(stage)});
        // The stage page's title starts at x 60.
        cases.push_back({stage, 40, 0.f, 560.f, 0.f, WithPercent(stage, " - ")});
    }
    return cases;
}

struct FitParam {
    std::string name;  // the language and the text: "SC Help3"
    std::string language;
    FitCase fit;
};

std::vector<FitParam> Params() {
    std::vector<FitParam> params;
    for (const std::string& language : LanguageCodes()) {
        for (const FitCase& fit : Cases()) {
            params.push_back({language + " " + fit.name, language, fit});
        }
    }
    return params;
}

// The game's text renderer reading the fonts from the built data.
engine::TextRenderer& Renderer() {
    static const BuiltData data(kResourceRoot, pexiro::settings::kArchivePassword);
    static engine::TextRenderer renderer([](const std::string& name) {
        const auto bytes = data.read(name, kEnglishSearch);
        return bytes ? std::optional<engine::Bytes>(engine::Bytes(bytes->begin(), bytes->end()))
                     : std::nullopt;
    });
    return renderer;
}

class TextFitTest : public testing::TestWithParam<FitParam> {};

TEST_P(TextFitTest, FitsWhereTheGameDrawsIt) {
    const FitParam& p = GetParam();
    const TablePtr table = LoadTable(p.language);
    ASSERT_TRUE(table);
    const auto text = p.fit.text(*table);
    ASSERT_TRUE(text) << p.fit.name << " has no text";

    Renderer().setCjkScript(p.language == "TC" ? engine::CjkScript::Traditional
                                               : engine::CjkScript::Simplified);
    const auto rendered = Renderer().render(
        *text, engine::TextStyle{kFont, p.fit.size, p.fit.wrapWidth, engine::TextAlign::Left});
    ASSERT_TRUE(rendered && rendered->picture) << *text;

    if (p.fit.wrapWidth == 0.f) {
        EXPECT_EQ(rendered->lineCount, 1) << *text;
    }
    EXPECT_LE(rendered->size.width, p.fit.maxWidth) << *text;
    if (p.fit.maxHeight > 0.f) {
        EXPECT_LE(rendered->size.height, p.fit.maxHeight)
            << *text << " takes " << rendered->lineCount << " lines";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryText, TextFitTest, testing::ValuesIn(Params()),
                         test_support::CaseName{});

}  // namespace
}  // namespace assets_test
