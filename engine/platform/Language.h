// The player's language as a short code: "en", "fr", ..., and for Chinese
// "zh-Hans" (simplified) or "zh-Hant" (traditional).
//
// On the desktop it comes from the first non-empty of LC_ALL, LC_MESSAGES and
// LANG ("zh_TW.UTF-8", "en_GB", "C"); an override set by the host (for
// example from a command-line flag) takes precedence. "C", "POSIX" and an
// unset locale give "en".
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string currentLanguage();

// Any locale or language tag; an empty one removes the override.
void setLanguageOverride(std::string code);

// Turns a locale name or language tag into a code as above: zh_CN, zh_SG,
// zh-Hans and plain zh are simplified; zh_TW, zh_HK, zh_MO and zh-Hant are
// traditional.
std::string languageCodeFromLocale(std::string_view locale);

}  // namespace engine
