// What each open campaign level should get: its frame, about how many colour
// and clue cells, how many colours, and how hard it should be. Frames follow
// a fixed mix per stage, ordered by area so that boards grow through a stage;
// cell counts and difficulty rise with the level.
#pragma once

#include <vector>

#include "puzzle/levels/BoardGenerator.h"
#include "puzzle/levels/Random.h"

namespace levels {

struct LevelPlan {
    int stage = 0;
    int level = 0;
    BoardGoal goal;
    int difficulty = 0;       // wanted rounds + 2 x pair rounds
    bool wantsPairs = false;  // pair reasoning welcome (later levels of a stage)
};

// The plans of the 196 levels that are not fixed, stage by stage and level by
// level. The seed only shuffles frames of equal area and jitters counts.
std::vector<LevelPlan> PlanCampaign(Random& random);

// Difficulty as the plans measure it.
int DifficultyOf(const Grading& grading);

}  // namespace levels
