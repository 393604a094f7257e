// The key help: a panel over everything on the main layer that lists the
// keys of keyboard and gamepad play, in the player's language (the string
// table's "KeyHelpTitle" and "KeyHelp1".."KeyHelp<kLineCount>"). The help key
// opens it; the next key, back key or tap closes it and does nothing else.
#pragma once

class StartLayer;

namespace key_help {

inline constexpr int kLineCount = 8;

void Show(StartLayer& layer);
// Closes the panel; false when none was shown.
bool Close(StartLayer& layer);
bool Shown(const StartLayer& layer);

}  // namespace key_help
