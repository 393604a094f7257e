// The language query: locale names and tags to codes, and the order of the
// override, the POSIX variables and SDL's preferred locales.
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>  // setenv, unsetenv
#include <string>
#include <utility>  // std::pair of a variable and its value

#include "tests/engine/platform/UnsetVariables.h"
#include "tests/support/NamedCase.h"

namespace {

using test_support::PrintTo;

struct LocaleCase {
    const char* name;  // the locale
    const char* code;
};

class LanguageCodeFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageCodeFromLocale, GivesTheCode) {
    EXPECT_EQ(engine::languageCodeFromLocale(GetParam().name), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageCodeFromLocale,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "en"}, LocaleCase{"en", "en"},
                      LocaleCase{"fr_FR@euro", "fr"}, LocaleCase{"DE_de", "de"},
                      LocaleCase{"C", "en"}, LocaleCase{"C.UTF-8", "en"}, LocaleCase{"POSIX", "en"},
                      LocaleCase{"", "en"}, LocaleCase{"zh_CN.UTF-8", "zh-Hans"},
                      LocaleCase{"zh_SG", "zh-Hans"}, LocaleCase{"zh-Hans", "zh-Hans"},
                      LocaleCase{"zh", "zh-Hans"}, LocaleCase{"zh_TW.UTF-8", "zh-Hant"},
                      LocaleCase{"zh_HK", "zh-Hant"}, LocaleCase{"zh_MO", "zh-Hant"},
                      LocaleCase{"zh-Hant", "zh-Hant"}, LocaleCase{"zh-Hant-CN", "zh-Hant"},
                      LocaleCase{"zh-Hans-HK", "zh-Hans"}, LocaleCase{"zh_hk.Big5", "zh-Hant"}),
    test_support::CaseName{});

// Unsets the language variables for one test and restores them afterwards:
// the three POSIX ones and LANGUAGE, which SDL reads on Linux (after LANG) for
// its preferred locales.
class LanguageEnvironment : public ::testing::Test {
  protected:
    void TearDown() override { engine::setLanguageOverride(""); }

  private:
    pexiro::testing::UnsetVariables unset_{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
};

TEST_F(LanguageEnvironment, FirstNonEmptyVariableDecides) {
    EXPECT_EQ(engine::currentLanguage(), "en");
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(engine::currentLanguage(), "zh-Hant");
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(engine::currentLanguage(), "fr");
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(engine::currentLanguage(), "fr");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(engine::currentLanguage(), "zh-Hans");
}

TEST_F(LanguageEnvironment, OverrideWinsUntilCleared) {
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    engine::setLanguageOverride("zh-Hant");
    EXPECT_EQ(engine::currentLanguage(), "zh-Hant");
    engine::setLanguageOverride("en_GB");
    EXPECT_EQ(engine::currentLanguage(), "en");
    engine::setLanguageOverride("");
    EXPECT_EQ(engine::currentLanguage(), "zh-Hans");
}

// One setting of the override and the variables (nullptr: unset) and the
// language it gives. LANGUAGE alone reaches SDL's preferred locales (SDL's
// Linux code reads LANG, then LANGUAGE), which a phone's and a browser's list
// stand in for: SDL's own parsing turns it into language and country.
struct SettingCase {
    const char* name;
    const char* override_;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    const char* code;
};

class LanguageSettings : public LanguageEnvironment,
                         public ::testing::WithParamInterface<SettingCase> {};

TEST_P(LanguageSettings, GiveTheLanguage) {
    const SettingCase& c = GetParam();
    const std::pair<const char*, const char*> variables[] = {{"LC_ALL", c.lcAll},
                                                             {"LC_MESSAGES", c.lcMessages},
                                                             {"LANG", c.lang},
                                                             {"LANGUAGE", c.language}};
    for (const auto& [name, value] : variables) {
        if (value != nullptr) {
            setenv(name, value, 1);
        }
    }
    engine::setLanguageOverride(c.override_ ? c.override_ : "");
    EXPECT_EQ(engine::currentLanguage(), c.code);
}

constexpr const char* kUnset = nullptr;

INSTANTIATE_TEST_SUITE_P(
    Settings, LanguageSettings,
    ::testing::Values(
        SettingCase{"NothingSet", kUnset, kUnset, kUnset, kUnset, kUnset, "en"},
        SettingCase{"OverrideBeatsEverything", "zh-Hant", "fr_FR", "de_DE", "en_GB", "zh_CN",
                    "zh-Hant"},
        SettingCase{"LcAllBeatsPreferredLocales", kUnset, "fr_FR.UTF-8", kUnset, kUnset, "zh_TW",
                    "fr"},
        SettingCase{"LcMessagesBeatsPreferredLocales", kUnset, kUnset, "de_DE", kUnset, "zh_TW",
                    "de"},
        SettingCase{"LangBeatsPreferredLocales", kUnset, kUnset, kUnset, "en_GB.UTF-8", "zh_TW",
                    "en"},
        SettingCase{"LangOfCKeepsItsMeaning", kUnset, kUnset, kUnset, "C", "zh_TW", "en"},
        SettingCase{"EmptyPosixVariablesLeaveItToSdl", kUnset, "", "", "", "zh_TW", "zh-Hant"},
        SettingCase{"PreferredTraditional", kUnset, kUnset, kUnset, kUnset, "zh_TW", "zh-Hant"},
        SettingCase{"PreferredHongKong", kUnset, kUnset, kUnset, kUnset, "zh_HK.UTF-8", "zh-Hant"},
        SettingCase{"PreferredSimplified", kUnset, kUnset, kUnset, kUnset, "zh_CN", "zh-Hans"},
        SettingCase{"PreferredChineseWithoutCountry", kUnset, kUnset, kUnset, kUnset, "zh",
                    "zh-Hans"},
        SettingCase{"PreferredScriptAsCountry", kUnset, kUnset, kUnset, kUnset, "zh_Hant",
                    "zh-Hant"},
        SettingCase{"FirstPreferredLocaleDecides", kUnset, kUnset, kUnset, kUnset, "fr_CA:zh_TW:en",
                    "fr"},
        SettingCase{"PreferredWithModifier", kUnset, kUnset, kUnset, kUnset, "de_DE@euro", "de"},
        // SDL skips "C" in its list; an empty list gives English.
        SettingCase{"PreferredSkipsC", kUnset, kUnset, kUnset, kUnset, "C:zh_TW", "zh-Hant"},
        SettingCase{"PreferredOnlyC", kUnset, kUnset, kUnset, kUnset, "C", "en"},
        SettingCase{"PreferredEmpty", kUnset, kUnset, kUnset, kUnset, "", "en"}),
    test_support::CaseName{});

}  // namespace
