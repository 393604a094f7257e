// Pictures from PNG bytes decoded on a worker thread: the size at once, the
// same pixels as a decode on the spot, and quiet results for bytes that are
// not a sensible PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>  // std::memcmp of pixel rows

#include "engine/render/ByteLoader.h"
#include "engine/render/Picture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

class PictureDecodeTest : public testing::Test {
  protected:
    void SetUp() override {
        test::writePng(*test::twoBandPicture(48, 20, {255, 0, 0, 255}, {0, 0, 255, 128}), file_);
        const std::optional<Bytes> bytes = readFileBytes(file_.string());
        ASSERT_TRUE(bytes.has_value());
        png_ = *bytes;
    }

    static bool samePixels(const SDL_Surface& a, const SDL_Surface& b) {
        if (a.w != b.w || a.h != b.h) {
            return false;
        }
        for (int y = 0; y < a.h; ++y) {
            if (std::memcmp(static_cast<const unsigned char*>(a.pixels) + y * a.pitch,
                            static_cast<const unsigned char*>(b.pixels) + y * b.pitch,
                            static_cast<std::size_t>(a.w) * 4) != 0) {
                return false;
            }
        }
        return true;
    }

    test::ScratchFolder folder_;
    const std::filesystem::path file_ = folder_.path() / "sheet.png";
    Bytes png_;
};

TEST_F(PictureDecodeTest, BackgroundDecodeGivesTheSizeAtOnceAndTheSamePixels) {
    const auto later = Picture::fromPngInBackground(png_);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->pixelWidth(), 48);
    EXPECT_EQ(later->pixelHeight(), 20);
    const auto now = Picture::fromEncoded(png_);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(later->surface().format->format, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(samePixels(later->surface(), now->surface()));
}

TEST_F(PictureDecodeTest, DamagedPngDataShowsTransparentAtItsSize) {
    Bytes damaged = png_;
    for (std::size_t i = 40; i < damaged.size() - 12; ++i) {
        damaged[i] = static_cast<unsigned char>(damaged[i] ^ 0x5A);  // the header stays whole
    }
    const auto picture = Picture::fromPngInBackground(damaged);
    ASSERT_NE(picture, nullptr);
    const SDL_Surface& pixels = picture->surface();
    ASSERT_EQ(pixels.w, 48);
    ASSERT_EQ(pixels.h, 20);
    for (int y = 0; y < pixels.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const unsigned char*>(pixels.pixels) + y * pixels.pitch);
        for (int x = 0; x < pixels.w; ++x) {
            ASSERT_EQ(row[x] >> 24, 0u) << "at " << x << ", " << y;
        }
    }
}

TEST_F(PictureDecodeTest, BytesThatAreNoSensiblePngGiveNothing) {
    Bytes zeroWide = png_;
    zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
    Bytes huge = png_;
    huge[16] = 0x7F;
    const Bytes cases[] = {{},
                           Bytes(png_.begin(), png_.begin() + 20),
                           zeroWide,
                           huge,
                           Bytes{'G', 'I', 'F', '8', '9', 'a'}};
    for (const Bytes& bytes : cases) {
        EXPECT_EQ(Picture::fromPngInBackground(bytes), nullptr) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace engine
