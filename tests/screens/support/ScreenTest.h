// The fixture of the screen tests: the game's world as start-up leaves it,
// headless and on a virtual clock.
//
// SetUp gives every test
//   - a fresh director with the chosen design size, 1/60 s frames with the
//     fixed-step rule, on a virtual clock starting at `kTestEpoch`,
//   - the file utilities on the built resource root with the search paths
//     "Data", the resource archive and "Data/EN", and a scratch writable folder
//     (progress file and settings store start empty),
//   - the render caches with the sprite sheet "ui.plist" loaded, the silent
//     audio engine at full volumes,
//   - LocalizedString for `language` ("en" unless the fixture says otherwise)
//     and a fresh PlayerInfo with its defaults (nothing loaded),
//   - a DesktopActivity as the bridge's host, the bridge's clock on the
//     director's, and the host's creation call done (package name stored,
//     advertising cool-downs started).
// TearDown leaves nothing behind for the next test. The fixture knows nothing
// of the screens: a test builds what it needs and runs it with runScene.
// g_pStartLayer keeps pointing at the last StartLayer made; a test that needs
// it makes a StartLayer first.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "services/PlayerInfo.h"
#include "tests/engine/platform/TempDir.h"

namespace screens::test {

inline constexpr engine::Size kPhoneSize{640.f, 1136.f};
// The virtual wall clock at simulated time zero (14 Nov 2023, 22:13:20 UTC).
inline constexpr std::int64_t kTestEpoch = 1'700'000'000;

// The built resource root (ends in a separator).
const char* resourceRoot();

class ScreenTest : public ::testing::Test {
  protected:
    explicit ScreenTest(engine::Size designSize = kPhoneSize, std::string language = "en");
    ~ScreenTest() override;

    void SetUp() override;
    void TearDown() override;

    // ---- the world ---------------------------------------------------------------
    static engine::Director& director() { return engine::Director::instance(); }
    engine::Size window() const { return designSize_; }
    // T: how far items near the top and bottom move apart on taller windows.
    float topShift() const { return (designSize_.height - 1136.f) * 0.25f; }
    engine::VirtualClock& clock() { return *clock_; }
    desktop::DesktopActivity& host() { return *activity_; }
    static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
    static PlayerInfo& player() { return *PlayerInfo::share(); }
    const pexiro::testing::TempDir& dataFolder() const { return data_; }

    // ---- running -----------------------------------------------------------------
    // A new scene holding `content`, running at once (entered, not yet stepped).
    engine::Scene& runScene(engine::RefPtr<engine::Node> content);
    void runFrames(int frames);
    // Frames for `seconds` of clock time, at 60 frames a second.
    void runSeconds(double seconds);

    // ---- input -------------------------------------------------------------------
    // A touch begins at `at`, one frame, the touch ends there, one frame (as
    // the desktop's script command "tap" does).
    void tap(engine::Vec2 at);
    // Taps the centre of the node's box on screen; a failure when it is null.
    void tapNode(const engine::Node* node);
    // The back key, then one frame.
    void pressBack();

    // ---- finding nodes -----------------------------------------------------------
    // Follows child tags from `root` (first child with each tag); null when a
    // step is missing.
    static engine::Node* findPath(const engine::Node* root, std::initializer_list<int> tags);
    // The same from the running scene.
    static engine::Node* find(std::initializer_list<int> tags);
    // The first node, depth first in draw order, of game class `className`.
    static engine::Node* findClass(const engine::Node* root, const char* className);
    // The running scene's first node of that class.
    static engine::Node* findClass(const char* className);
    // How many children of `parent` carry `tag`.
    static int countTag(const engine::Node* parent, int tag);
    // The children of `parent` with `tag`, in draw order.
    static std::vector<engine::Node*> childrenTagged(const engine::Node* parent, int tag);

    // ---- reading nodes -----------------------------------------------------------
    // The centre of the node's box in window design units.
    static engine::Vec2 worldCentre(const engine::Node& node);
    // A label's text; "" for a node that is not a label.
    static std::string textOf(const engine::Node* node);
    // The picture of a sprite or nine-patch box, or of a menu item's normal
    // face; "" otherwise.
    static std::string pictureOf(const engine::Node* node);

    // ---- sounds -------------------------------------------------------------------
    // The sounds asked of the audio engine since the last call (or the set-up),
    // named as the game gives them, without the "Data/" folder; for up to 31
    // sounds between two calls.
    std::vector<std::string> takeSounds();

  private:
    engine::Size designSize_;
    std::string language_;
    pexiro::testing::TempDir data_;
    engine::VirtualClock* clock_ = nullptr;  // owned by the director
    std::unique_ptr<desktop::DesktopActivity> activity_;
    std::size_t soundsSeen_ = 0;
};

}  // namespace screens::test
