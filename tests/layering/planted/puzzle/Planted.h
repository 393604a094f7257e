// Planted includes for the layering check's own test; never compiled.
#include <SDL.h>
#include <cstdint>
#include <pugixml.hpp>
#include "engine/core/Geometry.h"
#include "puzzle/Board.h"
