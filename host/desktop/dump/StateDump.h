// The whole state dump of the desktop program as one JSON object: window
// size in design units, the clock, frames run, the running scene, the host
// activity and the settings store.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "host/desktop/activity/StandInHost.h"

namespace desktop {

struct StateSnapshot {
    engine::Size window;                  // design units
    double time = 0.0;                    // seconds since the epoch
    std::uint64_t frame = 0;              // frames run so far
    const engine::Node* scene = nullptr;  // null: no scene runs ("scene": null)
    const StandInHost* host = nullptr;    // null: no "host" object
    const std::map<std::string, std::int64_t>* settings = nullptr;
};

// The JSON text, ending in a line break.
std::string stateDumpJson(const StateSnapshot& state);

}  // namespace desktop
