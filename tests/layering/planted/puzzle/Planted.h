// Planted includes for the layering check's own test; never compiled.
#include <cstdint>
#include <pugixml.hpp>
#include <SDL.h>
#include "engine/core/Geometry.h"
#include "puzzle/Board.h"
