#include "host/desktop/app/AchievementNames.h"

#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <map>

#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

namespace settings = pexiro::settings;

struct NameCase {
    const char* name;
    std::string id;
    std::map<std::string, std::string> table;
    std::string shown;
};

class AchievementNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(AchievementNameTest, ShowsTheStageNameOrTheIdentifier) {
    const auto& table = GetParam().table;
    const TextLookup lookup = [&table](const char* key) -> std::optional<std::string> {
        const auto it = table.find(key);
        return it == table.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(achievementName(GetParam().id, lookup), GetParam().shown);
}

const std::map<std::string, std::string> kTable{{"Level1", "Easy"},
                                                {"Level2", "Medium"},
                                                {"Level3", "Hard"},
                                                {"Level4", "Expert"},
                                                {"allLevel", "All levels"}};

INSTANTIATE_TEST_SUITE_P(
    Identifiers, AchievementNameTest,
    testing::Values(NameCase{"stage 1", settings::kAchievementStage[0], kTable, "Easy"},
                    NameCase{"stage 4", settings::kAchievementStage[3], kTable, "Expert"},
                    NameCase{"whole game", settings::kAchievementAll, kTable, "All levels"},
                    NameCase{"unknown identifier", "stage-9", kTable, "stage-9"},
                    NameCase{"name missing from the table",
                             settings::kAchievementStage[1],
                             {{"Level1", "Easy"}},
                             settings::kAchievementStage[1]},
                    NameCase{"empty name",
                             settings::kAchievementAll,
                             {{"allLevel", ""}},
                             settings::kAchievementAll}),
    test_support::CaseName{});

}  // namespace
}  // namespace desktop
