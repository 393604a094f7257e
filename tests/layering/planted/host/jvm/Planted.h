// Planted includes for the layering check's own test; never compiled.
#include "host/desktop/app/DesktopSession.h"
#include "host/web/PageHost.h"
#include "bench/game/GameSession.h"
