// The level script: the singleton that loads boards into the board globals
// and applies the clue rules to them.
//
// A load resets the three cell arrays to -1 and writes one board: a tutorial
// board for levels -1 to -5 (whatever the stage), the campaign board of the
// stage and level for stage 0..3 and level 0..49, and nothing otherwise (the
// board then has no cells under the previous W and H). Every load prints
// "_level:<level>" on standard output.
#pragma once

#include "puzzle/BoardHolder.h"
#include "puzzle/BoardRecord.h"

// String keys of the four stages, "Level1" to "Level4", indexed by stage.
extern const char* const stageName[puzzle::kStageCount];

class LevelScript {
  public:
    // The singleton, created with its four holders on the first call.
    static LevelScript* Share();

    // Resets every cell entry of the board to -1 and loads stage and level.
    void initWhichLevel(int stage, int level);

    // Prints the load line and writes the board without resetting first.
    void changeLevel(int stage, int level);

    void tutorial1();
    void tutorial2();
    void tutorial3();
    void tutorial4();
    void tutorial5();

    // How many neighbours of cell `index` carry colours 0, 1, 2 and 3 in
    // `values` (the solution's or the player's colours of the current board).
    // Neighbours beyond the board's edges do not exist; values other than 0..3
    // count for nothing; the cell itself is never counted.
    void GetColorNumber(int* values, int index, int& c0, int& c1, int& c2, int& c3) const;

    // True when every clue cell counts the same colours over the player's
    // colours as over the solution.
    bool CheckSolve() const;

  private:
    LevelScript() = default;

    void WriteTutorial(int number);
    void RunCampaignEntry(const puzzle::CampaignEntry& entry);

    LevelScriptL1 holderL1_;
    LevelScriptL2 holderL2_;
    LevelScriptL3 holderL3_;
    LevelScriptL4 holderL4_;
};
