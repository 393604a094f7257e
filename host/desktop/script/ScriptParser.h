// Reads the automation script language of the desktop program: one command a
// line, '#' starts a comment, blank lines are ignored. The whole script is
// checked before anything runs; the first fault is reported as
// "FILE:LINE: message" so a broken script never half-runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/script/ScriptCommand.h"

namespace desktop {

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // empty when the script is valid
    bool ok() const { return error.empty(); }
};

// `name` is used only in error messages.
ScriptParseResult parseScript(std::string_view text, std::string_view name);

// Reads and parses a script file; a file that cannot be read is an error too.
ScriptParseResult parseScriptFile(const std::string& path);

}  // namespace desktop
