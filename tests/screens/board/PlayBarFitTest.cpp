// Every board of the four stages under the play bar at the narrowest and the
// widest design width: an open palette stays inside the window, moved only as
// far as it must, and is drawn above the play bar where it meets it; the undo
// button covers no cell and nothing else on the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "puzzle/Board.h"
#include "puzzle/ClueCheck.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "tests/screens/board/BoardFixture.h"
#include "tests/support/NamedCase.h"

namespace boardtest {
namespace {

using test_support::PrintTo;

bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

engine::Rect Union(const std::vector<engine::Rect>& boxes) {
    float minX = boxes.front().minX();
    float minY = boxes.front().minY();
    float maxX = boxes.front().maxX();
    float maxY = boxes.front().maxY();
    for (const engine::Rect& box : boxes) {
        minX = std::min(minX, box.minX());
        minY = std::min(minY, box.minY());
        maxX = std::max(maxX, box.maxX());
        maxY = std::max(maxY, box.maxY());
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

struct WidthCase {
    const char* name;
    engine::Size window;
    // Boards where some cell's palette meets the title's box (on the widest
    // window one of them, board 31 of the last stage, only by 6 units at the
    // corner of the title's box).
    int boardsWithPaletteUnderTitle;
};

class PlayBarFitTest : public MainLayerBoardFixture, public testing::WithParamInterface<WidthCase> {
  protected:
    PlayBarFitTest() : MainLayerBoardFixture(GetParam().window) {}

    // Board `level` of `stage` under a play bar at rest, without the slides.
    void showBoard(int stage, int level) {
        mainLayer().removeChildByTag(StartLayer::kGameSceneTag);
        player().curStage = stage;
        player().curLevel = level;
        engine::RefPtr<GameScene> view = GameScene::create();
        view_ = view.get();
        mainLayer().addChild(view, 0, StartLayer::kGameSceneTag);
        mainLayer().LoadGameMenu();
        bar()->stopAllActions();
        bar()->setPosition(0.f, 0.f);
    }
    engine::Menu* bar() const { return mainLayer().playBar(); }
    // The boxes of what the bar shows: its texts and pictures, its buttons.
    std::vector<engine::Rect> barBoxes(const engine::Node* leaveOut = nullptr) const {
        std::vector<engine::Rect> boxes;
        for (const auto& child : bar()->children()) {
            if (child->tag() == tags::ScreenGroup::kContainerTag) {
                for (const auto& shown : child->children()) {
                    boxes.push_back(shown->worldBoundingBox());
                }
            } else if (child.get() != leaveOut) {
                boxes.push_back(child->worldBoundingBox());
            }
        }
        return boxes;
    }
    engine::Rect titleBox() const {
        const engine::Node* container = bar()->childByTag(tags::ScreenGroup::kContainerTag);
        return container->children()[1]->worldBoundingBox();
    }
    std::vector<int> colourCells() const {
        std::vector<int> cells;
        for (int index = 0; index < puzzle::BoardCellCount(); ++index) {
            if (blockType[index] == puzzle::kColourCell && cell(index) != nullptr) {
                cells.push_back(index);
            }
        }
        return cells;
    }
    static engine::Rect swatchesBox(const engine::Node& open) {
        std::vector<engine::Rect> boxes;
        for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
            boxes.push_back(open.childByTag(colour)->worldBoundingBox());
        }
        return Union(boxes);
    }
    // The palette wherever it is drawn.
    engine::Node* openPalette() const {
        if (engine::Node* raised = mainLayer().childByTag(StartLayer::kRaisedPaletteTag)) {
            return raised;
        }
        return palette();
    }
    // Draw order among the main layer's children.
    int drawIndex(const engine::Node* child) const {
        const auto& children = mainLayer().children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_P(PlayBarFitTest, PalettesStayInTheWindowAndAboveTheBar) {
    const engine::Rect area{0.f, 0.f, window().width, window().height};
    int underTitle = 0;
    for (int stage = 0; stage < PlayerInfo::kStageCount; ++stage) {
        for (int level = 0; level < PlayerInfo::kLevelsPerStage; ++level) {
            showBoard(stage, level);
            bool boardUnderTitle = false;
            for (int index : colourCells()) {
                view_->menuCallbackClickBox(cell(index));
                engine::Node* open = openPalette();
                ASSERT_NE(open, nullptr);
                const engine::Rect box = swatchesBox(*open);
                const std::string where = std::to_string(stage) + "/" + std::to_string(level) +
                                          " cell " + std::to_string(index);
                EXPECT_GE(box.minX(), area.minX() - 0.01f) << where;
                EXPECT_LE(box.maxX(), area.maxX() + 0.01f) << where;
                EXPECT_GE(box.minY(), area.minY() - 0.01f) << where;
                EXPECT_LE(box.maxY(), area.maxY() + 0.01f) << where;
                // Moved only as far as needed: a palette away from both edges
                // keeps its place over the cell, centred on it.
                const float cellX = cell(index)->worldBoundingBox().minX() +
                                    cell(index)->worldBoundingBox().size.width / 2.f;
                const float centreX = box.minX() + box.size.width / 2.f;
                if (box.minX() > 0.01f && box.maxX() < area.maxX() - 0.01f) {
                    EXPECT_NEAR(centreX, cellX, 1.f) << where;
                }
                bool meetsBar = false;
                for (const engine::Rect& shown : barBoxes()) {
                    meetsBar = meetsBar || Meet(box, shown);
                }
                boardUnderTitle = boardUnderTitle || Meet(box, titleBox());
                if (meetsBar) {
                    EXPECT_GT(drawIndex(open), drawIndex(bar())) << where << ": under the bar";
                } else {
                    EXPECT_EQ(open->parent(), view_) << where;
                }
                view_->menuCallbackClickBox(cell(index));  // closes it
                ASSERT_EQ(openPalette(), nullptr);
            }
            underTitle += boardUnderTitle ? 1 : 0;
        }
    }
    EXPECT_EQ(underTitle, GetParam().boardsWithPaletteUnderTitle);
}

TEST_P(PlayBarFitTest, TheUndoButtonCoversNothing) {
    for (int stage = 0; stage < PlayerInfo::kStageCount; ++stage) {
        for (int level = 0; level < PlayerInfo::kLevelsPerStage; ++level) {
            showBoard(stage, level);
            mainLayer().UpdateUndo(true);
            const engine::Node* undo = bar()->childByTag(tags::PlayBar::kUndoTag);
            ASSERT_NE(undo, nullptr);
            const engine::Rect box = undo->worldBoundingBox();
            const std::string where = std::to_string(stage) + "/" + std::to_string(level);
            EXPECT_GE(box.minX(), 0.f);
            EXPECT_LE(box.maxX(), window().width);
            for (const engine::Rect& shown : barBoxes(undo)) {
                EXPECT_FALSE(Meet(box, shown)) << where;
            }
            for (int index : colourCells()) {
                EXPECT_FALSE(Meet(box, cell(index)->worldBoundingBox())) << where << " " << index;
            }
            for (int index = 0; index < puzzle::BoardCellCount(); ++index) {
                if (blockType[index] == puzzle::kClueCell && cell(index) != nullptr) {
                    EXPECT_FALSE(Meet(box, cell(index)->worldBoundingBox())) << where;
                }
            }
        }
    }
}

TEST_P(PlayBarFitTest, ARaisedPaletteStaysUnderThePausePanelAndGoesWithItsBoard) {
    showBoard(1, 15);  // its top row's palettes reach the title at both widths
    engine::Node* raised = nullptr;
    for (int index : colourCells()) {
        view_->menuCallbackClickBox(cell(index));
        raised = mainLayer().childByTag(StartLayer::kRaisedPaletteTag);
        if (raised != nullptr) {
            break;
        }
        view_->menuCallbackClickBox(cell(index));
    }
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(view_->palette(), raised);
    mainLayer().menuCallbackPause(nullptr);
    engine::Node* pause = mainLayer().childByTag(StartLayer::kPauseTag);
    ASSERT_NE(pause, nullptr);
    EXPECT_GT(drawIndex(pause), drawIndex(raised));
    const auto* raisedMenu = dynamic_cast<engine::Menu*>(raised);
    ASSERT_NE(raisedMenu, nullptr);
    EXPECT_FALSE(raisedMenu->isEnabled());
    // Replay from the pause panel: a new board, and the old palette gone.
    mainLayer().menuCallbackReplay(pause->children().back().get());
    EXPECT_EQ(mainLayer().childByTag(StartLayer::kRaisedPaletteTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Widths, PlayBarFitTest,
                         testing::Values(WidthCase{"Narrowest", {640.f, 1136.f}, 13},
                                         WidthCase{"Widest", {852.f, 1136.f}, 100}),
                         test_support::CaseName{});

}  // namespace
}  // namespace boardtest
