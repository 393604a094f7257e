// Planted includes for the layering check's own test; never compiled.
#include "puzzle/Board.h"
#include "engine/render/AtlasPlist.h"
#include "services/PlayerInfo.h"
#include "tests/support/Fixture.h"
