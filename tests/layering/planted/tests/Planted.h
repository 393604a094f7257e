// Planted includes for the layering check's own test; never compiled.
#include "host/desktop/app/Display.h"
#include "tools/levels/Solver.h"
#include "bench/game/GameSession.h"
#include "fuzz/FuzzCheck.h"
