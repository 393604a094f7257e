// The names the achievements stand-in shows: the string table's name of the
// stage an achievement belongs to ("Level1".."Level4", "allLevel"), in place
// of the build setting's identifier.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// A text of the string table by key; none when the table lacks it.
using TextLookup = std::function<std::optional<std::string>(const char* key)>;

// The name of achievement `id`; the identifier itself for an identifier the
// game does not report or a name the table lacks.
std::string achievementName(std::string_view id, const TextLookup& text);

// The same from the game's string table of the player's language.
std::string achievementName(std::string_view id);

}  // namespace desktop
