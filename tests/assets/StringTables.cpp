#include "tests/assets/StringTables.h"

#include <pexiro/BuildSettings.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "puzzle/LevelScript.h"
#include "services/LocalizedString.h"
#include "tests/assets/BuiltData.h"
#include "tests/assets/SourceNames.h"
#include "tests/assets/TestPaths.h"

namespace assets_test {

std::vector<std::string> LanguageCodes() {
    std::vector<std::string> codes;
    for (const char* code : resourceLocalized) {
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) {
            codes.emplace_back(code);
        }
    }
    return codes;
}

std::vector<std::string> KeysTheGameLooksUp() {
    std::vector<std::string> keys = {
        "MsgExit",         "msg_moregames", "TotalCompleted", "TutorialTitle",    "nomore_hint",
        "askReward",       "CompleteMsg",   "allLevel",       "dlg_rateAppTitle", "dlg_rateAppMsg1",
        "dlg_rateAppMsg2", "dlg_thanks",    "DailyTitle",     "DailyPrefix",      "DailyStreak",
        "DailyTime",       "DailyAnother",  "DailyPreparing"};
    for (const char* stage : stageName) {
        keys.emplace_back(stage);
    }
    for (int step = 1; step <= 13; ++step) {
        keys.push_back("Help" + std::to_string(step));
    }
    for (const std::string& key :
         LookedUpKeys(kSourceRoot, {"screens", "services", "bridge", "host"})) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::optional<std::string> TableBytes(const std::string& code) {
    const BuiltData data(kResourceRoot, pexiro::settings::kArchivePassword);
    return data.read("String" + code + ".txt", kBeforeLanguage);
}

TablePtr LoadTable(const std::string& code) {
    const auto bytes = TableBytes(code);
    if (!bytes) {
        return nullptr;
    }
    return TablePtr(xnExtstrMini::ImportFromMemory(
        reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
}

std::vector<std::pair<std::string, std::string>> RawLines(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (line.size() >= 3 && line.front() != ';' && eq != std::string::npos) {
            lines.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    return lines;
}

std::optional<std::string> TextOf(const xnExtstrMini& table, const std::string& key) {
    const char* text = table.GetString(key.c_str());
    if (text == key.c_str()) {
        return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::vector<std::string>> Conversions(const std::string& format) {
    std::vector<std::string> conversions;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const size_t end = format.find_first_of("diouxXeEfFgGaAcspn", i + 1);
        if (end == std::string::npos) {
            return std::nullopt;
        }
        conversions.push_back(format.substr(i, end - i + 1));
        i = end;
    }
    return conversions;
}

std::optional<std::string> FormatWithOneInteger(const std::string& format, int value) {
    const auto conversions = Conversions(format);
    if (!conversions || conversions->size() != 1) {
        return std::nullopt;
    }
    // Flags and a width are fine; no precision games, no '*', no length.
    const std::string& conversion = conversions->front();
    const std::string body = conversion.substr(1, conversion.size() - 2);
    if (body.find_first_not_of("-+ #0123456789") != std::string::npos ||
        (conversion.back() != 'd' && conversion.back() != 'i')) {
        return std::nullopt;
    }
    char text[256];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"  // the format was checked above
    const int length = std::snprintf(text, sizeof text, format.c_str(), value);
#pragma GCC diagnostic pop
    if (length < 0 || static_cast<size_t>(length) >= sizeof text) {
        return std::nullopt;
    }
    return std::string(text, static_cast<size_t>(length));
}

}  // namespace assets_test
