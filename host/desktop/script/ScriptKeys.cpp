#include "host/desktop/script/ScriptKeys.h"

#include <array>
#include <string>
#include <utility>

namespace desktop {
namespace {

struct NamedKey {
    std::string_view name;
    SDL_Keycode key;
};

constexpr std::array kNamedKeys{
    NamedKey{"up", SDLK_UP},
    NamedKey{"down", SDLK_DOWN},
    NamedKey{"left", SDLK_LEFT},
    NamedKey{"right", SDLK_RIGHT},
    NamedKey{"tab", SDLK_TAB},
    NamedKey{"enter", SDLK_RETURN},
    NamedKey{"kpenter", SDLK_KP_ENTER},
    NamedKey{"space", SDLK_SPACE},
    NamedKey{"backspace", SDLK_BACKSPACE},
    NamedKey{"delete", SDLK_DELETE},
    NamedKey{"insert", SDLK_INSERT},
    NamedKey{"home", SDLK_HOME},
    NamedKey{"end", SDLK_END},
    NamedKey{"pageup", SDLK_PAGEUP},
    NamedKey{"pagedown", SDLK_PAGEDOWN},
    NamedKey{"escape", SDLK_ESCAPE},
    NamedKey{"kp0", SDLK_KP_0},
};

constexpr std::array kModifiers{
    std::pair<std::string_view, std::uint16_t>{"ctrl", KMOD_LCTRL},
    std::pair<std::string_view, std::uint16_t>{"shift", KMOD_LSHIFT},
    std::pair<std::string_view, std::uint16_t>{"alt", KMOD_LALT},
    std::pair<std::string_view, std::uint16_t>{"gui", KMOD_LGUI},
};

// A number from 1 to `last` spelt after `prefix` ("f12", "kp3"), or 0.
int numberAfter(std::string_view name, std::string_view prefix, int last) {
    if (!name.starts_with(prefix) || name.size() == prefix.size() ||
        name.size() > prefix.size() + 2 || name[prefix.size()] == '0') {
        return 0;
    }
    int number = 0;
    for (const char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return 0;
        }
        number = number * 10 + (c - '0');
    }
    return number <= last ? number : 0;
}

std::optional<SDL_Keycode> keyNamed(std::string_view name) {
    if (name.size() == 1 &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<SDL_Keycode>(name[0]);  // SDL's keysyms of these are their characters
    }
    if (const int f = numberAfter(name, "f", 12); f != 0) {
        return SDLK_F1 + (f - 1);
    }
    if (const int digit = numberAfter(name, "kp", 9); digit != 0) {
        return SDLK_KP_1 + (digit - 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
            return named.key;
        }
    }
    return std::nullopt;
}

std::string nameOf(SDL_Keycode key) {
    if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) {
        return std::string(1, static_cast<char>(key));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return "f" + std::to_string(key - SDLK_F1 + 1);
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return "kp" + std::to_string(key - SDLK_KP_1 + 1);
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            return std::string(named.name);
        }
    }
    return {};
}

}  // namespace

std::string scriptKeyName(const ScriptKey& key) {
    std::string name = nameOf(key.key);
    std::uint16_t unnamed = key.modifiers;
    std::string prefix;
    for (const auto& [modifierName, bit] : kModifiers) {
        if ((key.modifiers & bit) != 0) {
            prefix += std::string(modifierName) + '+';
            unnamed = static_cast<std::uint16_t>(unnamed & ~bit);
        }
    }
    if (name.empty() || unnamed != 0) {
        return {};
    }
    return prefix + name;
}

std::optional<ScriptKey> parseScriptKey(std::string_view name) {
    ScriptKey result;
    for (std::size_t plus = name.find('+'); plus != std::string_view::npos; plus = name.find('+')) {
        const std::string_view modifier = name.substr(0, plus);
        bool known = false;
        for (const auto& [modifierName, bit] : kModifiers) {
            if (modifierName == modifier && (result.modifiers & bit) == 0) {
                result.modifiers = static_cast<std::uint16_t>(result.modifiers | bit);
                known = true;
            }
        }
        if (!known) {
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    const std::optional<SDL_Keycode> key = keyNamed(name);
    if (!key) {
        return std::nullopt;
    }
    result.key = *key;
    return result;
}

}  // namespace desktop
