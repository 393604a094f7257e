#include "engine/platform/View.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ViewTest : public testing::Test {
  protected:
    void SetUp() override {
        View::resetInstance();
        View::setScreenSize({640.f, 1136.f});
    }
    void TearDown() override { View::resetInstance(); }
};

TEST_F(ViewTest, NoViewUntilOneIsCreatedThenTheFirstOneStays) {
    EXPECT_EQ(View::current(), nullptr);
    View& first = View::create("Pexiro");
    EXPECT_EQ(View::current(), &first);
    EXPECT_EQ(&View::create("Other"), &first);
    EXPECT_EQ(first.name(), "Pexiro");
    View::resetInstance();
    EXPECT_EQ(View::current(), nullptr);
}

TEST_F(ViewTest, FrameSizeFollowsTheScreenBeforeAndAfterCreation) {
    View::setScreenSize({1080.f, 1920.f});
    const View& view = View::create("Pexiro");
    EXPECT_EQ(view.frameSize(), (Size{1080.f, 1920.f}));
    View::setScreenSize({1536.f, 2048.f});
    EXPECT_EQ(view.frameSize(), (Size{1536.f, 2048.f}));
}

TEST_F(ViewTest, SizesThatAreNotPositiveAreIgnored) {
    View::setScreenSize({540.f, 960.f});
    View::setScreenSize({0.f, 960.f});
    View::setScreenSize({540.f, -1.f});
    EXPECT_EQ(View::screenSize(), (Size{540.f, 960.f}));
}

}  // namespace
}  // namespace engine
