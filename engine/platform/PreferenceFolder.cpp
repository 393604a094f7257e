#include "engine/platform/PreferenceFolder.h"

#include <SDL.h>

namespace engine {

std::optional<std::string> preferenceFolder(const std::string& organisation,
                                            const std::string& application) {
    if (application.empty()) {
        return std::nullopt;  // SDL would name the organisation's folder itself
    }
    char* folder = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (folder == nullptr) {
        return std::nullopt;
    }
    std::string path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace engine
