#include "puzzle/LevelScript.h"

#include <cstdio>  // the load line on standard output

#include "puzzle/Board.h"
#include "puzzle/Catalogue.h"
#include "puzzle/ClueCheck.h"

const char* const stageName[puzzle::kStageCount] = {"Level1", "Level2", "Level3", "Level4"};

LevelScript* LevelScript::Share() {
    static LevelScript instance;
    return &instance;
}

void LevelScript::initWhichLevel(int stage, int level) {
    puzzle::ClearBoardCells();
    changeLevel(stage, level);
}

void LevelScript::changeLevel(int stage, int level) {
    std::printf("_level:%i\n", level);
    std::fflush(stdout);
    if (level >= -puzzle::kTutorialCount && level <= -1) {
        WriteTutorial(-level);
    } else if (const puzzle::CampaignEntry* entry = puzzle::CampaignEntryAt(stage, level)) {
        RunCampaignEntry(*entry);
    }
}

void LevelScript::tutorial1() {
    WriteTutorial(1);
}
void LevelScript::tutorial2() {
    WriteTutorial(2);
}
void LevelScript::tutorial3() {
    WriteTutorial(3);
}
void LevelScript::tutorial4() {
    WriteTutorial(4);
}
void LevelScript::tutorial5() {
    WriteTutorial(5);
}

void LevelScript::WriteTutorial(int number) {
    if (const puzzle::BoardGrid* grid = puzzle::TutorialBoard(number)) {
        puzzle::WriteBoard(*grid);
    }
}

void LevelScript::RunCampaignEntry(const puzzle::CampaignEntry& entry) {
    switch (entry.holder) {
        case puzzle::HolderId::L1:
            holderL1_.Run(entry.routine);
            break;
        case puzzle::HolderId::L2:
            holderL2_.Run(entry.routine);
            break;
        case puzzle::HolderId::L3:
            holderL3_.Run(entry.routine);
            break;
        case puzzle::HolderId::L4:
            holderL4_.Run(entry.routine);
            break;
    }
}

void LevelScript::GetColorNumber(int* values, int index, int& c0, int& c1, int& c2, int& c3) const {
    int counts[puzzle::kColourCount] = {0, 0, 0, 0};
    if (values != nullptr) {
        puzzle::ForEachNeighbour(block_horizontalNo, block_verticalNo, index, [&](int n) {
            // A corrupt size larger than the arrays must not read past them.
            const int v = n < puzzle::kMaxCells ? values[n] : puzzle::kNoColour;
            if (v >= 0 && v < puzzle::kColourCount) {
                ++counts[v];
            }
        });
    }
    c0 = counts[0];
    c1 = counts[1];
    c2 = counts[2];
    c3 = counts[3];
}

bool LevelScript::CheckSolve() const {
    return puzzle::CheckClues();
}
