#include "screens/ProcessState.h"

#include "puzzle/Board.h"
#include "screens/DailyPlay.h"
#include "screens/StartLayer.h"
#include "services/ProcessState.h"

void ForgetGameState() {
    g_pStartLayer = nullptr;
    daily_play::Forget();
    ForgetServicesState();
    puzzle::ForgetBoard();
}
