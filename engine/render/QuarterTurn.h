// SDL's software renderer takes two triangles that share an edge and make an
// upright rectangle for a blit from the texture coordinates of two opposite
// corners. A blit can mirror the picture but not turn it, so a quad whose
// texture runs across its box (a quarter turn, mirrored or not) would come out
// unturned. Such a quad has to reach SDL as two triangles that share only one
// corner, which SDL draws as triangles.
#pragma once

struct SDL_Vertex;

namespace engine {

// Whether the texture of a quad (four corners in order around it) runs across
// an upright box: along one of its horizontal edges the texture's v changes,
// or along a vertical edge its u.
bool textureTurnedAcrossBox(const SDL_Vertex* corners);

}  // namespace engine
