#include "engine/platform/Language.h"

#include <SDL.h>

#include <cstdlib>  // std::getenv
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::string& languageOverride() {
    static std::string code;
    return code;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: the parts before any
// encoding or modifier, split at '_' and '-', lower-cased.
std::vector<std::string> localeParts(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    while (!locale.empty()) {
        const std::size_t cut = locale.find_first_of("_-");
        parts.push_back(lowered(locale.substr(0, cut)));
        locale = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    }
    return parts;
}

// A script subtag decides; without one the region does (zh-Hans-HK is
// simplified, zh_HK traditional).
bool isTraditionalChinese(const std::vector<std::string>& parts) {
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hans" || parts[i] == "hant") {
            return parts[i] == "hant";
        }
    }
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") {
            return true;
        }
    }
    return false;
}

// The first of the platform's preferred locales as SDL gives them, as
// "language_country" ("zh_TW"), or nothing when SDL has none.
std::optional<std::string> firstPreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> first;
    if (locales[0].language != nullptr) {
        first = locales[0].language;
        if (locales[0].country != nullptr && *locales[0].country != '\0') {
            *first += '_';
            *first += locales[0].country;
        }
    }
    SDL_free(locales);
    return first;
}

}  // namespace

std::string languageCodeFromLocale(std::string_view locale) {
    const std::vector<std::string> parts = localeParts(locale);
    if (parts.empty() || parts[0].empty() || parts[0] == "c" || parts[0] == "posix") {
        return "en";
    }
    if (parts[0] == "zh") {
        return isTraditionalChinese(parts) ? "zh-Hant" : "zh-Hans";
    }
    return parts[0];
}

std::string currentLanguage() {
    if (!languageOverride().empty()) {
        return languageCodeFromLocale(languageOverride());
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return languageCodeFromLocale(value);
        }
    }
    if (const std::optional<std::string> preferred = firstPreferredLocale()) {
        return languageCodeFromLocale(*preferred);
    }
    return "en";
}

void setLanguageOverride(std::string code) {
    languageOverride() = std::move(code);
}

}  // namespace engine
