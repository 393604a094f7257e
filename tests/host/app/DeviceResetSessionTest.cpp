// A desktop session in a window (SDL's offscreen video driver) when SDL says
// the GPU's context or the kept frame's texture was lost: the frame is drawn
// again at once, though nothing in the game changed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>  // setenv for SDL's video driver
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/app/Display.h"
#include "host/desktop/app/HeadlessClock.h"
#include "tests/host/app/StandInTestHost.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

struct ResetCase {
    const char* name;
    std::uint32_t event;
};

// Runs a whole session over a scene that stands still, so that a redraw can only come from the
// event under test. Each case names one SDL event type.
class DeviceResetSessionTest : public testing::TestWithParam<ResetCase> {
  protected:
    void SetUp() override {
        // Must come before the display starts SDL's video; the 1 replaces a driver already set in
        // the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Director::resetInstance();
        engine::Director& director = engine::Director::instance();
        director.setClock(std::make_unique<HeadlessClock>(0));
        director.setDesignSize({640.f, 1136.f});
        auto scene = engine::Scene::create();
        // Covers the left 320 of 640 design units, which leaves the right half to the background.
        // The two halves let the test tell a full redraw from a blank or smeared one.
        scene->addChild(engine::LayerColor::create({0, 128, 255, 255}, {320.f, 1136.f}));
        director.runWithScene(scene);
    }

    void TearDown() override {
        // The session was built on a reference to the display, so it has to go first.
        session_.reset();
        display_.reset();
        engine::Director::resetInstance();
    }

    DesktopActivity activity_{test::quietHostOptions()};
    std::unique_ptr<Display> display_;
    std::unique_ptr<DesktopSession> session_;
};

TEST_P(DeviceResetSessionTest, TheFrameIsDrawnAgainAtOnce) {
    std::string error;
    // At 64 pixels for 640 design units one pixel is 10 units, and 1136 / 10 = 113.6 rounds up to
    // 114 rows.
    display_ = Display::openWindow("reset", {{64, 114}, std::nullopt}, error);
    ASSERT_TRUE(display_) << error;
    session_ = std::make_unique<DesktopSession>(*display_, activity_, 0.0);
    session_->launched();
    engine::Renderer& renderer = display_->renderer();
    // Gives the session a few frames to get its first drawing done, so that the count taken next
    // is a settled one.
    for (int i = 0; i < 5; ++i) {
        session_->runFrame();
    }
    const long drawn = renderer.framesDrawn();
    session_->runFrame();
    ASSERT_EQ(renderer.framesDrawn(), drawn);  // nothing changes: nothing drawn

    // The event is queued by hand, as no real device is lost here; the next runFrame has to pick
    // it up from SDL's queue.
    SDL_Event event{};
    event.type = GetParam().event;
    SDL_PushEvent(&event);
    session_->runFrame();
    EXPECT_EQ(renderer.framesDrawn(), drawn + 1);
    EXPECT_FALSE(session_->ended());
    // Column 10 is about 100 design units across, inside the layer; column 54 is about 540, past
    // its edge at 320, and so black. Row 57 is halfway down.
    const auto left = renderer.readPixelAt(10, 57);
    const auto right = renderer.readPixelAt(54, 57);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(*left, (engine::Color4B{0, 128, 255, 255}));
    EXPECT_EQ(*right, (engine::Color4B{0, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Events, DeviceResetSessionTest,
                         testing::Values(ResetCase{"device", SDL_RENDER_DEVICE_RESET},
                                         ResetCase{"targets", SDL_RENDER_TARGETS_RESET}),
                         test_support::CaseName{});

}  // namespace
}  // namespace desktop
