// The byte loader that reads resources the way the game finds them: through
// the engine's file utilities (search paths, then the resource archive).
#pragma once

#include "engine/render/ByteLoader.h"

namespace module_loop {

engine::ByteLoader resourceLoader();

}  // namespace module_loop
