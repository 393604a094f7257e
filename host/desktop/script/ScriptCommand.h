// One line of an automation script for the desktop program, already checked.
// Coordinates are design units with the origin at the bottom-left.
#pragma once

#include <string>
#include <vector>

#include "host/desktop/script/ScriptKeys.h"

namespace desktop {

enum class ScriptOp {
    Wait,        // seconds
    Tap,         // x y
    Press,       // x y
    Move,        // x y
    Release,     // x y
    Drag,        // x1 y1 x2 y2 seconds
    KeyBack,     //
    Key,         // a key by name (ScriptKeys.h)
    Background,  //
    Foreground,  //
    Screenshot,  // path
    Dump,        // path
    Quit,        //
    HostReward,  // the stand-in rewarded video completes at once
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    std::vector<double> numbers;  // the numeric arguments, in order
    std::string path;             // Screenshot and Dump
    ScriptKey key;                // Key
    int line = 0;                 // 1-based line in the script file
};

}  // namespace desktop
