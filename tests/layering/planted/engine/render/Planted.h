// Planted includes for the layering check's own test; never compiled.
#include <SDL.h>
#include <pexiro/BuildSettings.h>
#include "engine/core/Node.h"
#include "puzzle/Board.h"
