// The folder that the platform gives an application for its own files, as
// SDL_GetPrefPath answers it: on Android the app's private writable folder
// (SDL ignores the names there), on Linux
// $XDG_DATA_HOME/<organisation>/<application>/, else
// ~/.local/share/<organisation>/<application>/ (an empty organisation leaves
// its level out), made when missing. The module keeps the player's files
// there when its host names no writable folder.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The folder, ending in a separator; nothing when SDL has none (on Linux:
// neither XDG_DATA_HOME nor HOME set, or a folder that cannot be made) or the
// application's name is empty.
std::optional<std::string> preferenceFolder(const std::string& organisation,
                                            const std::string& application);

}  // namespace engine
