// The language query: locale names and tags to codes, variable precedence
// and the override.
#include "engine/platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>  // setenv, unsetenv
#include <optional>
#include <string>
#include <vector>

namespace {

struct LocaleCase {
    const char* locale;
    const char* code;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << '"' << c.locale << '"';
}

class LanguageCodeFromLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageCodeFromLocale, GivesTheCode) {
    EXPECT_EQ(engine::languageCodeFromLocale(GetParam().locale), GetParam().code);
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
                      LocaleCase{"zh-Hans-HK", "zh-Hans"}, LocaleCase{"zh_hk.Big5", "zh-Hant"}));

// Sets the three variables for one test and restores them afterwards.
class LanguageEnvironment : public ::testing::Test {
  protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        engine::setLanguageOverride("");
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kVariables[i]);
            }
        }
    }

  private:
    std::vector<std::optional<std::string>> saved_;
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

}  // namespace
