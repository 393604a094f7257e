// The four holders of the campaign's board routines. A holder carries no data:
// it names a group of stored routines, and running one of them writes its
// board into the board globals and does nothing else.
#pragma once

#include <span>
#include <string_view>

#include "puzzle/BoardRecord.h"
#include "puzzle/Catalogue.h"

namespace puzzle {

// Writes the board of `holder`'s routine `routine`; false when it has none.
bool RunHolderRoutine(HolderId holder, std::string_view routine);

template <HolderId Id>
class BoardHolder {
  public:
    // This holder's routines, in stored order.
    static std::span<const BoardRecord> Routines() { return HolderRoutines(Id); }

    bool Run(std::string_view routine) const { return RunHolderRoutine(Id, routine); }
};

}  // namespace puzzle

using LevelScriptL1 = puzzle::BoardHolder<puzzle::HolderId::L1>;
using LevelScriptL2 = puzzle::BoardHolder<puzzle::HolderId::L2>;
using LevelScriptL3 = puzzle::BoardHolder<puzzle::HolderId::L3>;
using LevelScriptL4 = puzzle::BoardHolder<puzzle::HolderId::L4>;
