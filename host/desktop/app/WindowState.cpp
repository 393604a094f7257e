#include "host/desktop/app/WindowState.h"

#include <algorithm>  // std::min, std::max for overlaps
#include <charconv>   // std::from_chars: strict integers
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFileWriter.h"
#include "host/desktop/app/HostOptions.h"

namespace desktop {
namespace {

constexpr const char* kFileName = "window.conf";
// So much of the window's top strip must be on a display to count as shown:
// enough to grab the title bar.
constexpr int kVisibleStrip = 32;

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<std::string> defaultConfigFolder(const EnvLookup& env) {
    return xdgFolder("XDG_CONFIG_HOME", ".config", env);
}

std::optional<WindowState> parseWindowState(const std::string& text) {
    struct Field {
        const char* key;
        int value;
        bool seen;
    };
    Field fields[] = {{"x", 0, false},      {"y", 0, false},         {"width", 0, false},
                      {"height", 0, false}, {"maximized", 0, false}, {"fullscreen", 0, false}};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        for (Field& field : fields) {
            if (key == field.key && parseInt(line.substr(equals + 1), field.value)) {
                field.seen = true;
            }
        }
    }
    for (const Field& field : fields) {
        if (!field.seen) {
            return std::nullopt;
        }
    }
    WindowState state{{fields[0].value, fields[1].value, fields[2].value, fields[3].value},
                      fields[4].value != 0,
                      fields[5].value != 0};
    const auto sideOk = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    if (!sideOk(state.rect.width) || !sideOk(state.rect.height)) {
        return std::nullopt;
    }
    return state;
}

std::string formatWindowState(const WindowState& state) {
    std::ostringstream out;
    out << "x=" << state.rect.x << "\ny=" << state.rect.y << "\nwidth=" << state.rect.width
        << "\nheight=" << state.rect.height << "\nmaximized=" << (state.maximized ? 1 : 0)
        << "\nfullscreen=" << (state.fullscreen ? 1 : 0) << '\n';
    return out.str();
}

bool shownOnDisplays(const WindowRect& rect, const std::vector<WindowRect>& displays) {
    const int strip = std::min(kVisibleStrip, rect.height);
    for (const WindowRect& display : displays) {
        const long long overlapW =
            static_cast<long long>(std::min(rect.x + rect.width, display.x + display.width)) -
            std::max(rect.x, display.x);
        const long long overlapH =
            static_cast<long long>(std::min(rect.y + strip, display.y + display.height)) -
            std::max(rect.y, display.y);
        if (overlapW >= std::min(kVisibleStrip, rect.width) && overlapH >= strip) {
            return true;
        }
    }
    return false;
}

std::optional<WindowState> loadWindowState(const std::string& folder,
                                           const std::vector<WindowRect>& displays) {
    std::ifstream in(std::filesystem::path(folder) / kFileName, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<WindowState> state = parseWindowState(text.str());
    if (!state || !shownOnDisplays(state->rect, displays)) {
        return std::nullopt;
    }
    return state;
}

bool saveWindowState(const std::string& folder, const WindowState& state) {
    if (!ensureFolder(folder).empty()) {
        return false;
    }
    engine::AtomicFileWriter writer((std::filesystem::path(folder) / kFileName).string());
    const std::string text = formatWindowState(state);
    return writer.write(text.data(), text.size()) && writer.commit();
}

}  // namespace desktop
