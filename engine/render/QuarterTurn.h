// Two habits of SDL's software renderer that the quads it draws as triangles
// must allow for:
// - It takes two triangles that share an edge and make an upright rectangle
//   for a blit from the texture coordinates of two opposite corners. A blit
//   can mirror the picture but not turn it, so a quad whose texture runs
//   across its box (a quarter turn, mirrored or not) would come out unturned.
//   Such a quad has to reach SDL as two triangles that share only one corner,
//   which SDL draws as triangles.
// - It cuts every corner to whole pixels toward zero, and a texture
//   coordinate to a whole texel the same way, before it rasterises: an edge
//   at y = 10.7 covers row 10, where GL covers rows from 11 (the first pixel
//   centre past the edge), so such quads would come out up to a pixel higher
//   and further left than on GL, and a coordinate a hair under a texel's
//   edge would take the texel before it.
#pragma once

struct SDL_Vertex;

namespace engine {

// Whether the texture of a quad (four corners in order around it) runs across
// an upright box: along one of its horizontal edges the texture's v changes,
// or along a vertical edge its u.
bool textureTurnedAcrossBox(const SDL_Vertex* corners);

// Moves a quad's four corners to the whole pixels and texel edges whose
// cut-off values cover and sample what GL does: positions to the nearest
// pixel corner (an edge covers the pixel centres past it, as on GL), texture
// coordinates to the middle of the texel they start (so the cut finds that
// texel; the far edge stays 1) for a picture of `pictureWidth` x
// `pictureHeight` texels, 0 for none.
void snapForSoftwareTriangles(SDL_Vertex* corners, int pictureWidth, int pictureHeight);

}  // namespace engine
