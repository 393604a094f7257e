#include "tools/atlas/SheetImage.h"

namespace atlas {

SurfacePtr ComposeSheet(const SheetLayout& layout,
                        const std::map<std::string, SDL_Surface*>& pictures) {
    SurfacePtr sheet = MakeSurface(layout.width, layout.height);
    if (!sheet) {
        return nullptr;
    }
    for (const PlacedFrame& f : layout.frames) {
        const auto it = pictures.find(f.name);
        if (it == pictures.end() || it->second->w != f.width || it->second->h != f.height) {
            return nullptr;
        }
        // A plain copy keeps the frame's alpha as it is instead of blending it.
        SDL_SetSurfaceBlendMode(it->second, SDL_BLENDMODE_NONE);
        SDL_Rect target{f.x, f.y, f.width, f.height};
        if (SDL_BlitSurface(it->second, nullptr, sheet.get(), &target) != 0) {
            return nullptr;
        }
    }
    return sheet;
}

}  // namespace atlas
