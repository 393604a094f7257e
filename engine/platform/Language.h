// The player's language as a short code: "en", "fr", ..., and for Chinese
// "zh-Hans" (simplified) or "zh-Hant" (traditional).
//
// The first of these that gives one decides:
//   1. the override set by the host (for example from a command-line flag);
//   2. the first non-empty of LC_ALL, LC_MESSAGES and LANG ("zh_TW.UTF-8",
//      "en_GB", "C"): a desktop user's setting keeps its POSIX meaning, so
//      "C" and "POSIX" give "en" here too;
//   3. the first of SDL's preferred locales (SDL_GetPreferredLocales), its
//      language and country ("zh" and "TW" give "zh-Hant"): what a phone and
//      a browser give. SDL keeps no script subtag (zh-Hant-TW comes as "zh"
//      and "TW"). On Linux SDL reads LANG and then LANGUAGE ("zh_TW:en",
//      where it skips "C"), so with the variables of 2 unset this is
//      LANGUAGE's first entry. (In the browser emscripten sets LANG from the
//      browser's first language, so 2 decides there, with the same answer.)
//   4. "en".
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
