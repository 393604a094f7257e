// The game's process-wide state, and the one function that forgets it, so
// that the next run in this process starts as a new process would: the main
// layer's pointer (g_pStartLayer), the board of the day in play and its
// record (screens/DailyPlay.h), the services' state (services/ProcessState.h)
// and the board in play (puzzle/Board.h). The level script itself holds
// nothing that changes.
#pragma once

// Runs when the application object is deleted (AppDelegate), and in test
// fixtures that make the game's objects without one.
void ForgetGameState();
