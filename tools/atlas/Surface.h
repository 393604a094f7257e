// Owned SDL surfaces in one pixel format (RGBA, 8 bits a channel), read from
// and written to PNG files with SDL2_image.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace atlas {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A fully transparent surface; null when SDL cannot make one.
SurfacePtr MakeSurface(int width, int height);

// Null when the file cannot be read as a picture; `error` says why.
SurfacePtr LoadPng(const std::string& path, std::string& error);

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace atlas
