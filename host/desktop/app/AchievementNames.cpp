/*
 * Turns an achievement identifier into a text to show, first by matching it to a string-table key
 * and then by looking that key up, with the identifier itself as the answer when either step finds
 * nothing.
 */
#include "host/desktop/app/AchievementNames.h"

#include <pexiro/BuildSettings.h>

#include "services/LocalizedString.h"

namespace desktop {
namespace {

// The string-table key naming achievement `id`, null for an unknown one.
const char* nameKey(std::string_view id) {
    static constexpr const char* kStageKeys[] = {"Level1", "Level2", "Level3", "Level4"};
    for (int stage = 0; stage < 4; ++stage) {
        if (id == pexiro::settings::kAchievementStage[stage]) {
            return kStageKeys[stage];
        }
    }
    return id == pexiro::settings::kAchievementAll ? "allLevel" : nullptr;
}

}  // namespace

std::string achievementName(std::string_view id, const TextLookup& text) {
    const char* key = nameKey(id);
    std::optional<std::string> name = key != nullptr ? text(key) : std::nullopt;
    // An empty text counts as missing too, so a blank table entry does not leave the achievement
    // nameless.
    return name && !name->empty() ? *name : std::string(id);
}

std::string achievementName(std::string_view id) {
    return achievementName(id, [](const char* key) -> std::optional<std::string> {
        const LocalizedString* strings = LocalizedString::Share();
        const char* text = strings != nullptr ? strings->GetString(key) : nullptr;
        // This compares pointers, so a text that merely reads the same as its key still counts as
        // found.
        if (text == nullptr || text == key) {  // the table answers a missing key with it
            return std::nullopt;
        }
        return std::string(text);
    });
}

}  // namespace desktop
