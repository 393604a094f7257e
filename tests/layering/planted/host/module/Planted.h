// Planted includes for the layering check's own test; never compiled.
#include "engine/core/Director.h"
#include "host/desktop/app/Display.h"
#include "host/module/GameInput.h"
#include "tools/levels/Generator.h"
