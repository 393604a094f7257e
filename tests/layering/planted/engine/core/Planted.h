// Planted includes for the layering check's own test; never compiled.
#include <SDL.h>
#include <vector>
#include "engine/core/Node.h"
#include "screens/StartLayer.h"
