// What goes wrong with the player's files, said through the engine's
// diagnostic channel (area "saves") once per file and problem in a run, so
// that a save that fails on every move does not repeat itself.
#pragma once

#include <string>

namespace engine {

// warn("saves", "<file>: <problem>") unless this very line was said before.
void reportSaveProblem(const std::string& file, const std::string& problem);

// The text of an errno value ("Permission denied").
std::string errorText(int error);

}  // namespace engine
