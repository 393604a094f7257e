// The sprite-sheet packer and its sheet description: frames never overlap
// and keep their padding, the sheet is the smallest power of two that holds
// them, and the engine's reader reads what the packer writes.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/AtlasPlist.h"
#include "tests/assets/LayoutCheck.h"
#include "tests/support/NamedCase.h"
#include "tools/atlas/AtlasPlist.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/SkylinePacker.h"

namespace assets_test {
namespace {

using test_support::PrintTo;

std::vector<atlas::FrameSize> Frames(int count, int width, int height) {
    std::vector<atlas::FrameSize> frames;
    for (int i = 0; i < count; ++i) {
        frames.push_back({"f" + std::to_string(i) + ".png", width, height});
    }
    return frames;
}

// Sizes like the game's pictures: cells, faces, icons, a wide logo.
std::vector<atlas::FrameSize> GameLike() {
    std::vector<atlas::FrameSize> frames = Frames(6, 120, 120);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{100, 100},
                                                               {90, 90},
                                                               {260, 120},
                                                               {80, 80},
                                                               {64, 64},
                                                               {64, 64},
                                                               {72, 72},
                                                               {150, 30},
                                                               {30, 30},
                                                               {60, 60},
                                                               {148, 84},
                                                               {84, 80},
                                                               {420, 140},
                                                               {100, 100}}) {
        frames.push_back({"g" + std::to_string(frames.size()) + ".png", w, h});
    }
    return frames;
}

struct PackCase {
    std::string name;
    std::vector<atlas::FrameSize> frames;
    int sheetWidth;  // the expected sheet
    int sheetHeight;
};

class PackTest : public testing::TestWithParam<PackCase> {};

TEST_P(PackTest, PlacesEveryFrameApartInTheSmallestSheet) {
    const auto layout = atlas::PackFrames(GetParam().frames, 2, 4096);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, GetParam().sheetWidth);
    EXPECT_EQ(layout->height, GetParam().sheetHeight);
    ASSERT_EQ(layout->frames.size(), GetParam().frames.size());
    EXPECT_EQ(LayoutProblems(*layout, 2), std::vector<std::string>{});
    for (const atlas::FrameSize& f : GetParam().frames) {
        const auto placed = std::find_if(layout->frames.begin(), layout->frames.end(),
                                         [&](const auto& p) { return p.name == f.name; });
        ASSERT_NE(placed, layout->frames.end()) << f.name;
        EXPECT_EQ(placed->width, f.width);
        EXPECT_EQ(placed->height, f.height);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PackTest,
                         testing::Values(
                             // 60 + 2 on each frame, 2 more at the far border: two a row in 128.
                             PackCase{"FourSquaresFillTheirSheet", Frames(4, 60, 60), 128, 128},
                             // 127 + 2 + 2 does not fit in 128.
                             PackCase{"PaddingCountsAtTheBorder", Frames(1, 127, 127), 256, 256},
                             PackCase{"OneThinRow", Frames(3, 30, 10), 128, 16},
                             PackCase{"TallFramesSideBySide", Frames(8, 20, 200), 256, 256},
                             PackCase{"TheGamesSizes", GameLike(), 1024, 512}),
                         test_support::CaseName{});

TEST(Packer, RefusesWhatCannotBePacked) {
    EXPECT_FALSE(atlas::PackFrames(Frames(1, 5000, 10), 2, 4096));
    EXPECT_FALSE(atlas::PackFrames(Frames(1, 0, 10), 2, 4096));
    EXPECT_FALSE(atlas::PackFrames(Frames(1, 10, 10), -1, 4096));
    EXPECT_FALSE(atlas::PackFrames(Frames(40, 1000, 1000), 2, 4096));
}

TEST(Packer, GivesTheSameLayoutWhateverTheInputOrder) {
    std::vector<atlas::FrameSize> frames = GameLike();
    const auto first = atlas::PackFrames(frames, 2, 4096);
    std::reverse(frames.begin(), frames.end());
    const auto second = atlas::PackFrames(frames, 2, 4096);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(atlas::WriteAtlasPlist({"ui.png", *first}),
              atlas::WriteAtlasPlist({"ui.png", *second}));
}

TEST(AtlasPlist, TheEngineReadsWhatThePackerWrites) {
    auto layout = atlas::PackFrames(GameLike(), 2, 4096);
    ASSERT_TRUE(layout);
    layout->frames.push_back({"a&b <odd>.png", 0, 0, 1, 1});  // names are XML-escaped
    const std::string xml = atlas::WriteAtlasPlist({"ui.png", *layout});

    const auto parsed = engine::parseAtlasPlist(xml);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->texture, "ui.png");
    EXPECT_EQ(parsed->width, layout->width);
    EXPECT_EQ(parsed->height, layout->height);
    ASSERT_EQ(parsed->frames.size(), layout->frames.size());
    for (size_t i = 0; i < layout->frames.size(); ++i) {
        const atlas::PlacedFrame& f = layout->frames[i];
        EXPECT_EQ(parsed->frames[i].name, f.name);
        EXPECT_EQ(parsed->frames[i].rect, (engine::PixelRect{f.x, f.y, f.width, f.height}));
    }
}

TEST(PictureList, ReadsNamePlaceAndTint) {
    std::istringstream in("# comment\n\ncel_21.png sheet text\n corva_logo.png  Data  -\n");
    std::string error;
    const auto entries = atlas::ReadPictureList(in, error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[1].name, "corva_logo.png");
    EXPECT_EQ((*entries)[1].place, "Data");
    EXPECT_EQ((*entries)[1].tint, "-");
}

TEST(PictureList, RefusesBadLinesAndTwins) {
    for (const std::string text :
         {"a.png sheet\n", "a.png sheet text extra\n", "a.png sheet text\na.png Data -\n"}) {
        std::istringstream in(text);
        std::string error;
        EXPECT_FALSE(atlas::ReadPictureList(in, error)) << text;
        EXPECT_NE(error.find("line"), std::string::npos);
    }
}

}  // namespace
}  // namespace assets_test
