// The board view on the shared screen fixture. A board is shown on its own
// in a plain layer (g_pStartLayer is then whatever the last test left, so
// these tests clear it), or under a real main layer for the tests that need
// the play bar, the completion panel or the main menu.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Menu.h"
#include "puzzle/BoardRecord.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "tests/screens/support/ScreenTest.h"

namespace boardtest {

inline constexpr engine::Color3B kDayText{81, 93, 106};
inline constexpr engine::Color3B kDayBackground{218, 237, 241};

class BoardFixture : public screens::test::ScreenTest {
  protected:
    explicit BoardFixture(engine::Size window = screens::test::kPhoneSize) : ScreenTest(window) {}
    void SetUp() override;
    void TearDown() override;

    // Sets the record's stage and level and shows a new board view for them
    // on its own, without a main layer; one frame runs.
    GameScene& openBoard(int stage, int level);
    // Replaces the shown board by `grid`, built as a load would build it.
    void rebuildWith(const puzzle::BoardGrid& grid);

    void tapCell(int index) { tapNode(cell(index)); }
    void tapSwatch(int colour) { tapNode(swatch(colour)); }

    engine::Menu* board() const;
    engine::Node* cell(int index) const;
    engine::Node* palette() const;
    engine::Node* swatch(int colour) const;
    // What the open palette's swatches show inside, colour 0 first; a swatch
    // without its inner picture counts as black.
    std::vector<engine::Color3B> swatchColours() const;
    // What they show over a cell that holds `held`: that colour empty.
    static std::vector<engine::Color3B> swatchesFor(int held);

    // The progress file's bytes.
    std::string progressFile() const;

    GameScene* view_ = nullptr;
    // The sounds played while openBoard built the view.
    std::vector<std::string> openingSounds_;
};

// A board fixture with the main layer running: the board view is its child
// 9999 with the play bar, as a level choice leaves it.
class MainLayerBoardFixture : public BoardFixture {
  protected:
    explicit MainLayerBoardFixture(engine::Size window = screens::test::kPhoneSize)
        : BoardFixture(window) {}
    void SetUp() override;
    // Sets stage and level, adds a new board view and the play bar.
    GameScene& playLevel(int stage, int level);
    // Starts the tutorial the way the main menu's help button does.
    GameScene& startTutorial();
    StartLayer& mainLayer() const { return *main_; }

  private:
    StartLayer* main_ = nullptr;
};

// Window position of the centre of a node's content box.
engine::Vec2 centreOf(const engine::Node& node);

}  // namespace boardtest
