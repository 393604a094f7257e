/*
 * Wraps the SDL and SDL2_image calls so that surfaces made or loaded here have one owner and one
 * pixel format. Failures come back as null or false, with the library's message after the path
 * where a file is involved.
 */
#include "tools/atlas/Surface.h"

#include <SDL_image.h>

namespace atlas {

SurfacePtr MakeSurface(int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    }
    return surface;
}

SurfacePtr LoadPng(const std::string& path, std::string& error) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = path + ": " + IMG_GetError();
        return nullptr;
    }
    // A PNG may load in another layout, such as one with a palette, so it is converted; the loaded
    // surface is freed on return.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) {
        error = path + ": " + SDL_GetError();
    }
    return converted;
}

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        error = path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace atlas
