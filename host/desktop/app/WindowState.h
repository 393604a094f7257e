// The window's place, size and mode, kept from one start to the next in
// "window.conf" of the desktop's config folder ($XDG_CONFIG_HOME/pexiro/, else
// ~/.config/pexiro/) as key=value lines:
//
//   x=40  y=30  width=540  height=960  maximized=0  fullscreen=0
//
// A file that is missing, short or broken restores nothing; a saved place that
// no connected display shows any more is not restored either.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/desktop/app/DataFolder.h"

namespace desktop {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect rect;  // the normal (not maximised, not fullscreen) place
    bool maximized = false;
    bool fullscreen = false;
    constexpr bool operator==(const WindowState&) const = default;
};

// $XDG_CONFIG_HOME/pexiro/ when that is an absolute path, else
// $HOME/.config/pexiro/; nothing when neither variable helps.
std::optional<std::string> defaultConfigFolder(const EnvLookup& env = processEnvironment);

std::optional<WindowState> parseWindowState(const std::string& text);
std::string formatWindowState(const WindowState& state);

// The state saved in `folder`, when readable and still on one of `displays`
// (the displays' bounds): at least a corner's worth of its title bar must
// lie on one of them.
std::optional<WindowState> loadWindowState(const std::string& folder,
                                           const std::vector<WindowRect>& displays);
// False when it cannot be written; the folder is made when missing.
bool saveWindowState(const std::string& folder, const WindowState& state);

bool shownOnDisplays(const WindowRect& rect, const std::vector<WindowRect>& displays);

}  // namespace desktop
