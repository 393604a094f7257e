// The sprite-sheet atlas reader and the sprite-frame cache that loads atlases
// through the texture cache.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/AtlasPlist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

std::string frameXml(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

std::string rectFields(const std::string& x, const std::string& y, const std::string& w,
                       const std::string& h) {
    return "<key>x</key><integer>" + x + "</integer><key>y</key><integer>" + y +
           "</integer><key>width</key><integer>" + w + "</integer><key>height</key><integer>" + h +
           "</integer>";
}

std::string plistXml(const std::string& frames, const std::string& metadata) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
           "<key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

const std::string kSheet256 =
    "<key>texture</key><string>ui.png</string><key>width</key><integer>256</integer>"
    "<key>height</key><integer>128</integer>";

TEST(AtlasPlist, ReadsFramesAndSheet) {
    const std::string xml =
        plistXml(frameXml("cel_21.png", rectFields("0", "0", "120", "120")) +
                     frameXml("btn_v.png", rectFields(" 120 ", "8", "136", "120")),
                 kSheet256);
    const auto atlas = parseAtlasPlist(xml);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->texture, "ui.png");
    EXPECT_EQ(atlas->width, 256);
    EXPECT_EQ(atlas->height, 128);
    ASSERT_EQ(atlas->frames.size(), 2u);
    EXPECT_EQ(atlas->frames[0].name, "cel_21.png");
    EXPECT_EQ(atlas->frames[0].rect, (PixelRect{0, 0, 120, 120}));
    EXPECT_EQ(atlas->frames[1].name, "btn_v.png");
    EXPECT_EQ(atlas->frames[1].rect, (PixelRect{120, 8, 136, 120}));
}

TEST(AtlasPlist, SkipsBadFramesAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string fields;
    };
    const Case bad[] = {
        {"missing height",
         "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>4</integer>"},
        {"negative x", rectFields("-1", "0", "4", "4")},
        {"zero width", rectFields("0", "0", "0", "4")},
        {"past the right edge", rectFields("250", "0", "7", "4")},
        {"past the bottom edge", rectFields("0", "100", "4", "29")},
        {"overflowing size", rectFields("2147483647", "0", "2147483647", "4")},
        {"not an integer", rectFields("1.5", "0", "4", "4")},
        {"trailing garbage", rectFields("4px", "0", "4", "4")},
        {"too large a number", rectFields("99999999999", "0", "4", "4")},
        {"real instead of integer",
         "<key>x</key><real>0</real><key>y</key><integer>0</integer>"
         "<key>width</key><integer>4</integer><key>height</key><integer>4</integer>"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        const auto atlas =
            parseAtlasPlist(plistXml(frameXml("bad.png", c.fields) +
                                         frameXml("good.png", rectFields("0", "0", "256", "128")),
                                     kSheet256));
        ASSERT_TRUE(atlas);
        ASSERT_EQ(atlas->frames.size(), 1u);
        EXPECT_EQ(atlas->frames[0].name, "good.png");
    }
}

TEST(AtlasPlist, DamagedFileGivesNoAtlas) {
    const std::string frames = frameXml("a.png", rectFields("0", "0", "4", "4"));
    const std::pair<const char*, std::string> damaged[] = {
        {"empty", ""},
        {"not XML", "\x89PNG garbage"},
        {"cut short", plistXml(frames, kSheet256).substr(0, 120)},
        {"no metadata",
         R"(<plist><dict><key>frames</key><dict>)" + frames + "</dict></dict></plist>"},
        {"no texture", plistXml(frames,
                                "<key>width</key><integer>256</integer><key>height</key>"
                                "<integer>128</integer>")},
        {"no sheet size", plistXml(frames, "<key>texture</key><string>ui.png</string>")},
        {"frames not a dict", R"(<plist><dict><key>frames</key><array/><key>metadata</key><dict>)" +
                                  kSheet256 + "</dict></dict></plist>"},
        {"other root", "<html><body/></html>"},
    };
    for (const auto& [name, xml] : damaged) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(parseAtlasPlist(xml).has_value());
    }
}

class SpriteFrameCacheTest : public testing::Test {
  protected:
    void writeFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder_.path() / name).parent_path());
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
    }

    // Names are resolved inside the scratch folder, like a search path would.
    ByteLoader loader() {
        return [root = folder_.path()](const std::string& name) {
            return readFileBytes((root / name).string());
        };
    }

    test::ScratchFolder folder_;
    TextureCache textures_{loader()};
    SpriteFrameCache frames_{textures_};
};

TEST_F(SpriteFrameCacheTest, LoadsAtlasWithSheetFromItsFolder) {
    test::writePng(*test::twoBandPicture(256, 128, {255, 0, 0, 255}, {0, 0, 255, 255}),
                   folder_.path() / "Data/EN/ui.png");
    writeFile("Data/EN/ui.plist",
              plistXml(frameXml("top.png", rectFields("0", "0", "256", "64")) +
                           frameXml("bottom.png", rectFields("16", "64", "32", "64")),
                       kSheet256));
    EXPECT_EQ(frames_.addFramesFromAtlas("Data/EN/ui.plist"), 2);
    const SpriteFrame* bottom = frames_.frame("bottom.png");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->rect, (PixelRect{16, 64, 32, 64}));
    EXPECT_EQ(bottom->picture, textures_.picture("Data/EN/ui.png"));
    const auto* pixels = static_cast<const std::uint32_t*>(bottom->picture->surface().pixels);
    EXPECT_EQ(pixels[100 * 256 + 20], 0xFF0000FFu);  // the sheet's bottom band is blue
    EXPECT_EQ(frames_.frame("nothing.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SkipsFramesOutsideTheLoadedPicture) {
    // The metadata claims a larger sheet than the picture really is.
    test::writePng(*test::solidPicture(64, 64, {255, 255, 255, 255}), folder_.path() / "ui.png");
    writeFile("ui.plist", plistXml(frameXml("in.png", rectFields("0", "0", "64", "64")) +
                                       frameXml("out.png", rectFields("64", "0", "64", "64")),
                                   kSheet256));
    EXPECT_EQ(frames_.addFramesFromAtlas("ui.plist"), 1);
    EXPECT_NE(frames_.frame("in.png"), nullptr);
    EXPECT_EQ(frames_.frame("out.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingOrDamagedInputAddsNothing) {
    const std::string frame = frameXml("a.png", rectFields("0", "0", "4", "4"));
    std::string absentSheet = kSheet256;
    absentSheet.replace(absentSheet.find("ui.png"), 6, "absent.png");
    writeFile("nosheet.plist", plistXml(frame, absentSheet));
    writeFile("broken.plist", "<plist><dict><key>frames</key>");
    writeFile("ui.png", "not a picture");
    writeFile("badsheet.plist", plistXml(frame, kSheet256));
    for (const char* name : {"missing.plist", "nosheet.plist", "broken.plist", "badsheet.plist"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(frames_.addFramesFromAtlas(name), 0);
    }
    EXPECT_EQ(frames_.size(), 0u);
}

TEST_F(SpriteFrameCacheTest, SingleFramesAddedUnderAName) {
    const auto picture = test::solidPicture(30, 20, {255, 255, 255, 255});
    EXPECT_TRUE(frames_.addFrame("logo.png", picture));
    ASSERT_NE(frames_.frame("logo.png"), nullptr);
    EXPECT_EQ(frames_.frame("logo.png")->rect, (PixelRect{0, 0, 30, 20}));
    EXPECT_TRUE(frames_.addFrame("part.png", SpriteFrame{picture, {10, 5, 20, 15}}));
    EXPECT_FALSE(frames_.addFrame("beyond.png", SpriteFrame{picture, {10, 5, 21, 15}}));
    EXPECT_FALSE(frames_.addFrame("none.png", std::shared_ptr<Picture>()));
    EXPECT_EQ(frames_.size(), 2u);
}

TEST_F(SpriteFrameCacheTest, TextureCacheSharesPicturesAndRetriesMissingOnes) {
    EXPECT_EQ(textures_.picture("later.png"), nullptr);
    test::writePng(*test::solidPicture(4, 4, {1, 2, 3, 255}), folder_.path() / "later.png");
    const auto first = textures_.picture("later.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelWidth(), 4);
    EXPECT_EQ(textures_.picture("later.png"), first);
    writeFile("text.png", "plain text");
    EXPECT_EQ(textures_.picture("text.png"), nullptr);
}

}  // namespace
}  // namespace engine
