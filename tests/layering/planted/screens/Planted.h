// Planted includes for the layering check's own test; never compiled.
#include "bridge/ObjCalls.h"
#include "host/desktop/app/GameRun.h"
#include "services/PlayerInfo.h"
#include <SDL_ttf.h>
