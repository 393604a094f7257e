/*
 * Draws the contact sheet in three steps. CollectTiles matches the picture list with the frames,
 * LayOut gives every tile its size and position and yields the total height, and only then can the
 * surface be made and painted. Each tile shows its frame twice, on the day background and right
 * beside it on the night one, with a caption below. The tint is set on the shared sheet surface
 * before each blit, so it is put back to white at the end.
 */
#include "tools/atlas/ContactSheet.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace atlas {
namespace {

constexpr int kSheetWidth = 1560;
constexpr int kMargin = 16;
constexpr int kPad = 12;  // background around a frame in its swatch
// Larger frames are scaled down to fit this box; smaller ones keep their size.
constexpr int kMaxShownWidth = 440;
constexpr int kMaxShownHeight = 300;
constexpr SDL_Color kPaper{246, 246, 246, 255};
constexpr SDL_Color kInk{40, 44, 52, 255};
constexpr SDL_Color kMissing{220, 40, 40, 255};

// The game's two schemes and the colours it tints pictures with.
constexpr SDL_Color kDayBackground{218, 237, 241, 255};
constexpr SDL_Color kNightBackground{81, 93, 106, 255};
constexpr SDL_Color kPanel{92, 198, 228, 255};
constexpr SDL_Color kPalette[4] = {
    {255, 198, 62, 255}, {220, 101, 83, 255}, {126, 142, 213, 255}, {152, 220, 85, 255}};

// CollectTiles fills in the caption, frame and tint; LayOut then extends the caption and sets the
// numbers. The shown size is that of the picture alone, while width and height cover both swatches
// and the caption.
struct Tile {
    std::string caption;
    std::optional<engine::PixelRect> frame;  // empty: listed but not in the sheet
    std::string tint;
    int shownWidth = 0;
    int shownHeight = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// Text takes the colour of the opposite background, so it stands out on either one.
SDL_Color TintFor(const std::string& tint, bool night) {
    if (tint == "text") {
        return night ? kDayBackground : kNightBackground;
    }
    if (tint == "panel") {
        return kPanel;
    }
    // The length and digit checks keep the index within the four palette colours: "p2" picks the
    // third, while "p4" or "p10" falls through to white.
    if (tint.size() == 2 && tint[0] == 'p' && tint[1] >= '0' && tint[1] <= '3') {
        return kPalette[tint[1] - '0'];
    }
    // White leaves the pixels as drawn, since the colour mod multiplies each channel by its value
    // over 255.
    return {255, 255, 255, 255};
}

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

void Fill(SDL_Surface* target, int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(target, &r, SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a));
}

void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color color) {
    // Text that cannot be rendered is left out, and the rest of the sheet is still drawn.
    SurfacePtr rendered(TTF_RenderUTF8_Blended(font, text.c_str(), color));
    if (rendered) {
        // A blit takes only the position from this rectangle; the size comes from the rendered
        // text.
        SDL_Rect at{x, y, 0, 0};
        SDL_BlitSurface(rendered.get(), nullptr, target, &at);
    }
}

// Works in two passes: sheet entries in list order, with or without a frame, then the frames no
// sheet entry named, in atlas order.
std::vector<Tile> CollectTiles(const engine::Atlas& atlas,
                               const std::vector<PictureEntry>& pictures) {
    std::map<std::string, engine::PixelRect> byName;
    for (const engine::AtlasFrame& f : atlas.frames) {
        byName[f.name] = f.rect;
    }
    std::vector<Tile> tiles;
    std::set<std::string> listed;
    for (const PictureEntry& p : pictures) {
        if (p.place != "sheet") {
            continue;
        }
        listed.insert(p.name);
        const auto it = byName.find(p.name);
        Tile t;
        t.tint = p.tint;
        if (it != byName.end()) {
            t.frame = it->second;
        }
        tiles.push_back(t);
        tiles.back().caption = p.name;
    }
    for (const engine::AtlasFrame& f : atlas.frames) {
        if (!listed.count(f.name)) {
            Tile t;
            t.caption = f.name;
            t.frame = f.rect;
            // Gives an unlisted frame white as its tint and keeps the tint note out of its
            // caption.
            t.tint = "-";
            tiles.push_back(t);
        }
    }
    return tiles;
}

// Sizes every tile and flows the tiles into rows; returns the sheet height.
int LayOut(std::vector<Tile>& tiles, TTF_Font* font, int top) {
    const int line = TTF_FontLineSkip(font);
    for (Tile& t : tiles) {
        int w = 96;
        int h = 96;
        if (t.frame) {
            // The 1.0 prevents enlarging, and one scale for both sides keeps the proportions:
            // 880x300 gives min(1, 0.5, 1) and is shown as 440x150. A 1000x1 strip would get
            // height 0 after truncation, hence the minimum of 1 below.
            const double scale = std::min({1.0, double(kMaxShownWidth) / t.frame->width,
                                           double(kMaxShownHeight) / t.frame->height});
            w = std::max(1, int(t.frame->width * scale));
            h = std::max(1, int(t.frame->height * scale));
            t.caption +=
                "  " + std::to_string(t.frame->width) + "x" + std::to_string(t.frame->height);
            if (t.tint != "-") {
                t.caption += "  tint " + t.tint;
            }
        } else {
            t.caption += "  missing";
        }
        t.shownWidth = w;
        t.shownHeight = h;
        // Room for two swatches side by side, or for the caption if that is longer. A missing tile
        // is 96 wide, so its swatches need 2 * (96 + 24) = 240.
        t.width = std::max(2 * (w + 2 * kPad), TextWidth(font, t.caption));
        t.height = h + 2 * kPad + line + 4;
    }
    int x = kMargin;
    int y = top;
    int rowHeight = 0;
    for (Tile& t : tiles) {
        // The first test keeps a tile that is too wide for any row from wrapping at the row start,
        // which would only add an empty row.
        if (x > kMargin && x + t.width > kSheetWidth - kMargin) {
            x = kMargin;
            y += rowHeight + kMargin;
            rowHeight = 0;
        }
        t.x = x;
        t.y = y;
        x += t.width + kMargin;
        // The tallest tile so far decides how far down the next row starts.
        rowHeight = std::max(rowHeight, t.height);
    }
    return y + rowHeight + kMargin;
}

// Paints one of the tile's two swatches with its left edge at x; the vertical position comes from
// the tile.
void DrawSwatch(SDL_Surface* target, SDL_Surface* sheet, const Tile& t, bool night, int x) {
    const int swatchWidth = t.shownWidth + 2 * kPad;
    const int swatchHeight = t.shownHeight + 2 * kPad;
    Fill(target, x, t.y, swatchWidth, swatchHeight, night ? kNightBackground : kDayBackground);
    if (!t.frame) {
        Fill(target, x + kPad, t.y + kPad, t.shownWidth, t.shownHeight, kMissing);
        return;
    }
    const SDL_Color tint = TintFor(t.tint, night);
    // Colour mod and blend mode stay on the sheet surface between calls, so the tint must be set
    // anew for every swatch, also when it is white.
    SDL_SetSurfaceColorMod(sheet, tint.r, tint.g, tint.b);
    // Blending lets the background show through the transparent parts of the frame.
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_Rect from{t.frame->x, t.frame->y, t.frame->width, t.frame->height};
    SDL_Rect to{x + kPad, t.y + kPad, t.shownWidth, t.shownHeight};
    SDL_BlitScaled(sheet, &from, target, &to);
}

}  // namespace

SurfacePtr DrawContactSheet(const engine::Atlas& atlas, SDL_Surface* sheet,
                            const std::vector<PictureEntry>& pictures, TTF_Font* font) {
    std::vector<Tile> tiles = CollectTiles(atlas, pictures);
    const std::string title = atlas.texture + "  " + std::to_string(atlas.width) + "x" +
                              std::to_string(atlas.height) + "  " +
                              std::to_string(atlas.frames.size()) +
                              " frames  (each on the day and the night background)";
    // The tiles start below the title line, which has a margin above and below it.
    const int top = kMargin + TTF_FontLineSkip(font) + kMargin;
    const int height = LayOut(tiles, font, top);

    SurfacePtr out = MakeSurface(kSheetWidth, height);
    if (!out) {
        return nullptr;
    }
    Fill(out.get(), 0, 0, kSheetWidth, height, kPaper);
    DrawText(out.get(), font, title, kMargin, kMargin, kInk);
    for (const Tile& t : tiles) {
        DrawSwatch(out.get(), sheet, t, false, t.x);
        // The night swatch starts exactly where the day swatch ends, which is the width LayOut
        // reserved.
        DrawSwatch(out.get(), sheet, t, true, t.x + t.shownWidth + 2 * kPad);
        DrawText(out.get(), font, t.caption, t.x, t.y + t.shownHeight + 2 * kPad + 2,
                 t.frame ? kInk : kMissing);
    }
    SDL_SetSurfaceColorMod(sheet, 255, 255, 255);
    return out;
}

}  // namespace atlas
