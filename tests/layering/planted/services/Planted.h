// Planted includes for the layering check's own test; never compiled.
#include "engine/core/Node.h"
#include "puzzle/Palette.h"
#include "screens/FlowWidgets.h"
#include <SDL.h>
