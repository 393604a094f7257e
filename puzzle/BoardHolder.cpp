#include "puzzle/BoardHolder.h"

#include "puzzle/Board.h"

namespace puzzle {

bool RunHolderRoutine(HolderId holder, std::string_view routine) {
    for (const BoardRecord& record : HolderRoutines(holder)) {
        if (record.routine == routine) {
            WriteBoard(record.grid);
            return true;
        }
    }
    return false;
}

}  // namespace puzzle
