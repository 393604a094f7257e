// The main layer running on the headless engine, for the play bar, the
// pause and completion panels and the level screen. Builds on the shared
// screen fixture; adds ways to reach the layer's screens and to read what
// they show, what they played and what they asked of the host.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "tests/screens/support/ScreenTest.h"

namespace flowtest {

inline constexpr engine::Color3B kDayText{81, 93, 106};
inline constexpr engine::Color3B kNightText{218, 237, 241};
inline constexpr engine::Color3B kGrey{200, 200, 200};

// Entry 0..3 of the game's palette.
engine::Color3B Palette(int index);

class FlowTest : public screens::test::ScreenTest {
  protected:
    explicit FlowTest(engine::Size window = screens::test::kPhoneSize, std::string language = "en")
        : ScreenTest(window, std::move(language)) {}

    // The shared set-up, then a new main layer running in its scene.
    void SetUp() override;

    StartLayer& layer() { return *layer_; }
    engine::Node* child(int tag) const { return layer_->childByTag(tag); }
    engine::Menu* menu(int tag) const;
    GameScene* board() const;
    // The board's cell menu (its tag-0 child); null without a board.
    engine::Menu* boardCells() const;

    float W() const { return window().width; }
    float H() const { return window().height; }
    float T() const { return topShift(); }

    // Marks the first `count` levels of `stage` solved.
    static void solveFirst(int stage, int count);
    // The play button of the main menu, then the level screen's slide.
    void openLevelScreen();
    // A board of `stage` and `level` under the play bar, as a level choice
    // makes it, with the bar arrived.
    void startLevel(int stage, int level);
    // Waits out the 15 s after start-up in which the host offers no video.
    void waitForVideos() { runSeconds(16.0); }

    // The alert with this identifier, once it has slid up; then its button
    // with the answer tag (0 OK, 1 cancel) is tapped.
    void answerAlert(int id, int answer);
    int alertCount(int id) const { return countTag(layer_.get(), id); }
    // Screen groups of the layer on their way out (the leaving tag is also
    // the tag of untagged nodes, so only button groups count).
    int leavingGroups() const;

    // Sounds asked for since the last markSounds() (or the set-up).
    void markSounds();
    std::vector<std::string> soundsSinceMark() const;
    // Host method calls named `name` so far.
    int hostCalls(std::string_view name);

    // The hint button of the play bar, its face and its count label.
    engine::MenuItem* hintButton() const;
    engine::Node* hintFace() const;
    std::string hintCountText() const;

    // The colour a menu item's face shows (its tint after cascading).
    static engine::Color3B faceColour(const engine::Node* button);
    // The icon (tag 100) on a menu item's face.
    static engine::Node* iconOf(const engine::Node* button);
    // Picture menu items of a group in draw order, without its container.
    static std::vector<engine::MenuItem*> buttonsOf(const engine::Node* group);

  private:
    engine::RefPtr<StartLayer> layer_;
    std::size_t soundMark_ = 0;
};

}  // namespace flowtest
