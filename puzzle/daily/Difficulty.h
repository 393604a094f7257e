// The four difficulties of the boards of the day, after the four stages'
// figures, and their names in files and on the level tool's command line.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace daily {

enum class Difficulty { Easy, Medium, Hard, Expert };
inline constexpr int kDifficultyCount = 4;

inline constexpr std::array<std::string_view, kDifficultyCount> kDifficultyNames = {
    "easy", "medium", "hard", "expert"};

constexpr std::optional<Difficulty> DifficultyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kDifficultyNames.size(); ++i) {
        if (kDifficultyNames[i] == name) {
            return static_cast<Difficulty>(i);
        }
    }
    return std::nullopt;
}

}  // namespace daily
