// The SDL renderer that pictures upload themselves to. Shared between the
// Renderer that owns it and the pictures that hold textures on it: a picture
// keeps only a weak reference, so it frees its texture while the renderer is
// alive and leaves it alone afterwards (SDL frees a renderer's textures with it).
#pragma once

struct SDL_Renderer;

namespace engine {

struct RenderDevice {
    SDL_Renderer* sdl = nullptr;
};

}  // namespace engine
