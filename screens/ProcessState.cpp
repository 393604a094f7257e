#include "screens/ProcessState.h"

#include "puzzle/Board.h"
#include "screens/StartLayer.h"
#include "services/ProcessState.h"

void ForgetGameState() {
    g_pStartLayer = nullptr;
    ForgetServicesState();
    puzzle::ForgetBoard();
}
