// The built sprite sheet, read by the engine's reader: each frame holds its
// rendered picture pixel for pixel, frames keep apart, and the pictures have
// the sizes the screens' layout assumes.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/render/AtlasPlist.h"
#include "tests/assets/BuiltData.h"
#include "tests/assets/LayoutCheck.h"
#include "tests/assets/TestPaths.h"

namespace assets_test {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Decoded(const std::string& png) {
    Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1));
    return Surface(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                          : nullptr);
}

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    return pixel;
}

class SpriteSheetTest : public testing::Test {
  protected:
    void SetUp() override {
        const auto found = data_.spriteSheet(kEnglishSearch);
        ASSERT_TRUE(found) << "no readable ui.plist in " << kResourceRoot;
        sheet_ = *found;
        for (const engine::AtlasFrame& f : sheet_.atlas.frames) {
            frames_[f.name] = f.rect;
        }
    }

    BuiltData data_{kResourceRoot, pexiro::settings::kArchivePassword};
    BuiltData::SpriteSheet sheet_;
    std::map<std::string, engine::PixelRect> frames_;
};

TEST_F(SpriteSheetTest, EveryFrameHoldsItsRenderedPicture) {
    const auto png = data_.readPath(sheet_.picturePath);
    ASSERT_TRUE(png) << sheet_.picturePath;
    const Surface sheet = Decoded(*png);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->w, sheet_.atlas.width);
    EXPECT_EQ(sheet->h, sheet_.atlas.height);
    for (const auto& [name, f] : frames_) {
        const auto art = ReadFile(kRenderedArt / name);
        ASSERT_TRUE(art) << name;
        const Surface picture = Decoded(*art);
        ASSERT_TRUE(picture) << name;
        ASSERT_EQ(picture->w, f.width) << name;
        ASSERT_EQ(picture->h, f.height) << name;
        int differing = 0;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                differing += PixelAt(picture.get(), x, y) != PixelAt(sheet.get(), f.x + x, f.y + y);
            }
        }
        EXPECT_EQ(differing, 0) << name;
    }
}

TEST_F(SpriteSheetTest, FramesKeepTwoPixelsApart) {
    atlas::SheetLayout layout{sheet_.atlas.width, sheet_.atlas.height, {}};
    for (const auto& [name, r] : frames_) {
        layout.frames.push_back({name, r.x, r.y, r.width, r.height});
    }
    EXPECT_EQ(LayoutProblems(layout, 2), std::vector<std::string>{});
}

TEST_F(SpriteSheetTest, PicturesHaveTheSizesTheScreensAssume) {
    const auto size = [&](const std::string& name) {
        const auto it = frames_.find(name);
        return it == frames_.end() ? std::pair<int, int>{0, 0}
                                   : std::pair<int, int>{it->second.width, it->second.height};
    };
    // The clue labels sit at 30 and 90 units of a 120-unit picture, and the
    // cells and swatches are laid out on a 120-unit pitch.
    for (const char* cell :
         {"cel_21.png", "cel_22.png", "cel_11.png", "cel_12.png", "cell_hint.png"}) {
        EXPECT_EQ(size(cell), (std::pair<int, int>{120, 120})) << cell;
    }
    // The hint count is written at (54, 60) of the icon button's face.
    EXPECT_EQ(size("small_button.png"), (std::pair<int, int>{100, 100}));
    // The play button is wider than high; the home and replay boxes under it
    // are half its width less 10, so it must be wider than 20.
    const auto [playWidth, playHeight] = size("btn_play.png");
    EXPECT_GT(playWidth, playHeight);
    EXPECT_GT(playWidth / 2 - 10, 0);
    // Five stars at 0.6 stand 70 units apart.
    EXPECT_LE(size("star.png").first * 0.6, 70.0);
    // The stage mark moves over four slots 32 units apart, 96 from first to last.
    EXPECT_GE(size("stage_bar.png").first, 96 + size("stage_mark.png").first);
    // Nine-patch boxes keep their corners (a third of each side): the
    // smallest boxes, home and replay (half the play button less 10 wide) and
    // the video offer (half its height plus 8 high), leave room for them.
    const auto [boxWidth, boxHeight] = size("big_button.png");
    EXPECT_LE(2 * boxWidth / 3, playWidth / 2 - 10);
    EXPECT_LE(2 * boxHeight / 3, playHeight / 2 + 8);
}

}  // namespace
}  // namespace assets_test
