// The table view: top-down layout, row recycling, scrolling and clamping,
// scroll-to-row, reload, and drags that start on a row's button.
#include "engine/core/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "tests/support/NamedCase.h"

namespace engine::test {
namespace {

using test_support::PrintTo;

// Runs a table of ten rows, 1400 high in all, inside a view 636 high, and checks which rows it
// shows, where they sit and how touches move or press them. Rows supplies the cells and notes
// button presses, Recorder notes what the table reports, and CoreTable joins both to a table in
// the scene. The table starts unloaded, so tests call reloadData before they look at rows. Offsets
// grow downwards from the top of the list, while window y grows upwards.
constexpr float kRowHeight = 140.f;
constexpr Size kView{640.f, 636.f};  // a 1136-high window less 500
constexpr float kViewY = 300.f;
// The 10 matches the starting value of Rows::count, so the two must change together.
constexpr float kMaxOffset = 10 * kRowHeight - 636.f;  // 764

// Rows of one button each (tag = row index, centred at (320, 70) in the row).
class Rows final : public TableViewDataSource {
  public:
    Size cellSizeForTable(TableView&) override { return {640.f, kRowHeight}; }
    int numberOfCellsInTableView(TableView&) override { return count; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView& table, int index) override {
        RefPtr<TableViewCell> cell = table.dequeueCell();
        if (cell) {
            // A reused cell still carries the contents of the row it showed before; without this
            // they would pile up under the new ones.
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
            // Counts only cells built from scratch, which is how the tests tell reuse from
            // creation.
            ++created;
        }
        cell->addChild(
            LayerColor::create({static_cast<std::uint8_t>(index), 0, 0, 255}, {640.f, kRowHeight}));
        const RefPtr<Menu> menu = Menu::create();
        // The callback captures this Rows object, so it must outlive the buttons. It reads the row
        // from the sender's tag, which is set when the button is added to the menu.
        const RefPtr<MenuItem> button =
            MenuItem::create(LayerColor::create({255, 255, 255, 255}, {100, 100}),
                             [this](Node* sender) { pressed.push_back(sender->tag()); });
        button->setPosition(320.f, 70.f);
        menu->addChild(button, 0, index);
        // Added after the background, so the menu is the cell's last child; the drag test finds
        // the button by that position.
        cell->addChild(menu);
        return cell;
    }

    int count = 10;
    int created = 0;
    std::vector<int> pressed;
};

class Recorder final : public TableViewDelegate {
  public:
    void scrollViewDidScroll(TableView&) override { ++scrolls; }
    void tableCellTouched(TableView&, TableViewCell& cell) override {
        touched.push_back(cell.index());
    }
    int scrolls = 0;
    std::vector<int> touched;
};

class CoreTable : public EngineTest {
  protected:
    void SetUp() override {
        // Must come first: the base fixture has to be set up before `scene` is used below.
        EngineTest::SetUp();
        table = TableView::create(rows, kView);
        table->setPosition(0.f, kViewY);
        table->setDelegate(&recorder);
        scene->addChild(table);
    }
    std::vector<int> shownRows() const {
        std::vector<int> out;
        for (const RefPtr<TableViewCell>& cell : table->shownCells()) {
            out.push_back(cell->index());
        }
        return out;
    }
    // Window y of the centre of row `index`'s button at the current scroll.
    float buttonY(int index) const {
        // Starts from the view's top edge at 936, goes down to the row's bottom and back up half a
        // row. Unscrolled, row 1 gives 936 - 280 + 70 = 726.
        return kViewY + kView.height + table->scrollOffset() -
               static_cast<float>(index + 1) * kRowHeight + 70.f;
    }
    // Moves in equal steps, the last of which lands exactly on `to`, so the release adds no
    // movement of its own.
    void drag(Vec2 from, Vec2 to, int steps = 4) {
        director().touchBegan(1, from);
        for (int i = 1; i <= steps; ++i) {
            director().touchMoved(
                1, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        director().touchEnded(1, to);
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    Recorder recorder;
    RefPtr<TableView> table;
};

TEST_F(CoreTable, ShowsNothingUntilLoaded) {
    EXPECT_TRUE(table->shownCells().empty());
    // The data source must not even be asked for a cell before the first load.
    EXPECT_EQ(rows->created, 0);
}

TEST_F(CoreTable, FillsTopDownWithRowZeroAtTheTop) {
    table->reloadData();
    // 636 / 140 is about 4.5, so four rows fit whole and a fifth in part.
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    const Rect top = table->cellAtIndex(0)->worldBoundingBox();
    EXPECT_FLOAT_EQ(top.maxY(), kViewY + kView.height);
    EXPECT_FLOAT_EQ(top.minY(), kViewY + kView.height - kRowHeight);
    EXPECT_LT(table->cellAtIndex(1)->worldBoundingBox().maxY(), top.maxY());
}

struct ScrollCase {
    const char* name;
    float offset;
    float expectedOffset;
    std::vector<int> shown;
};

class TableScroll : public CoreTable, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(TableScroll, ShowsTheRowsInViewReusingRowsThatLeft) {
    table->reloadData();
    table->setScrollOffset(GetParam().offset);
    EXPECT_FLOAT_EQ(table->scrollOffset(), GetParam().expectedOffset);
    EXPECT_EQ(shownRows(), GetParam().shown);
    EXPECT_LE(rows->created, 6);  // never more rows than fit, plus the one being replaced
    for (const RefPtr<TableViewCell>& cell : table->shownCells()) {
        // Checks positions as well as indices, since a reused cell must also be moved to its new
        // row's place.
        const Rect box = cell->worldBoundingBox();
        EXPECT_FLOAT_EQ(box.maxY(), kViewY + kView.height + table->scrollOffset() -
                                        static_cast<float>(cell->index()) * kRowHeight);
    }
}

// BetweenRows shows 250..886, from inside row 1 (140..280) to inside row 6 (840..980), hence six
// rows. At 140, row 0 only touches the view's edge and is not shown. Offsets outside 0..764 are
// pulled back to the nearer end.
INSTANTIATE_TEST_SUITE_P(
    Core, TableScroll,
    ::testing::Values(ScrollCase{"Top", 0.f, 0.f, {0, 1, 2, 3, 4}},
                      ScrollCase{"OneRowDown", 140.f, 140.f, {1, 2, 3, 4, 5}},
                      ScrollCase{"BetweenRows", 250.f, 250.f, {1, 2, 3, 4, 5, 6}},
                      ScrollCase{"Bottom", kMaxOffset, kMaxOffset, {5, 6, 7, 8, 9}},
                      ScrollCase{"ClampedAbove", -50.f, 0.f, {0, 1, 2, 3, 4}},
                      ScrollCase{"ClampedBelow", 5000.f, kMaxOffset, {5, 6, 7, 8, 9}}),
    test_support::CaseName{});

TEST_F(CoreTable, ScrollingAllTheWayAndBackReusesRows) {
    table->reloadData();
    // Quarter-row steps give 22 calls down and 22 back. The first sets the offset it already has,
    // so more than 40 reports means nearly every other call must report.
    for (float offset = 0.f; offset <= kMaxOffset; offset += 35.f) {
        table->setScrollOffset(offset);
    }
    for (float offset = kMaxOffset; offset >= 0.f; offset -= 35.f) {
        table->setScrollOffset(offset);
    }
    EXPECT_LE(rows->created, 6);
    EXPECT_GT(recorder.scrolls, 40);
}

TEST_F(CoreTable, AnimatedScrollToRowBeforeLoadingBringsARowBelowToTheBottom) {
    // Asked for before there are rows, so the request has to wait for the load and then still
    // animate from the top.
    table->scrollToRow(6, true);  // rows 6 spans 840..980, the view shows 0..636
    table->reloadData();
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0.f);
    runFrames(9);  // half of 0.3 s
    // The target is 980 - 636 = 344, and half of that is 172.
    EXPECT_NEAR(table->scrollOffset(), 172.f, 1e-3);
    runFrames(9);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 980.f - 636.f);
    // Row 7 begins at 980, exactly where the view now ends, so row 6 is the last one shown.
    EXPECT_EQ(shownRows().back(), 6);
}

TEST_F(CoreTable, ScrollToRowMovesAsLittleAsShowsTheWholeRow) {
    table->reloadData();
    // Row 2 spans 280..420, wholly within 0..636.
    table->scrollToRow(2, false);  // in view already
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0.f);
    table->setScrollOffset(700.f);
    table->scrollToRow(1, false);  // above the view: to its top
    EXPECT_FLOAT_EQ(table->scrollOffset(), 140.f);
    table->setScrollOffset(10.f);
    // The view shows 10..646 and row 4 spans 560..700, so its bottom edge decides the new offset,
    // 64.
    table->scrollToRow(4, false);  // partly below: just enough to show it whole
    EXPECT_FLOAT_EQ(table->scrollOffset(), 700.f - 636.f);
}

TEST_F(CoreTable, ScrollToRowDuringAScrollCountsFromWhereTheScrollGoes) {
    table->reloadData();
    table->scrollToRow(9, true);
    runFrames(3);
    // The first scroll is heading for 764, where row 8 (1120..1260) is fully in view. Counting
    // from the offset reached after three frames would instead aim for 1260 - 636 = 624 and stop
    // short.
    table->scrollToRow(8, true);  // already in view once the first scroll ends
    runFrames(20);
    EXPECT_FLOAT_EQ(table->scrollOffset(), kMaxOffset);
}

TEST_F(CoreTable, ScrollToRowStopsAtTheEnds) {
    table->reloadData();
    table->scrollToRow(9, false);
    EXPECT_FLOAT_EQ(table->scrollOffset(), kMaxOffset);
    // An index below the first row ends at the top, not at a negative offset.
    table->scrollToRow(-3, false);
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0.f);
}

TEST_F(CoreTable, ReloadAsksAgainAndClampsToTheNewLength) {
    table->reloadData();
    table->setScrollOffset(kMaxOffset);
    rows->count = 3;
    table->reloadData();
    // Three rows are 420 high, less than the view, so the largest offset is 0 and not 420 - 636.
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0.f);
    EXPECT_EQ(shownRows(), (std::vector<int>{0, 1, 2}));
    rows->count = 0;
    table->reloadData();
    EXPECT_TRUE(table->shownCells().empty());
}

TEST_F(CoreTable, RowsAreDrawnOnlyInsideTheView) {
    table->reloadData();
    runFrames(1);
    // With no quads the loops below would pass without checking anything. Row 4 reaches down to y
    // 236, past the view's edge at 300, so there is something to cut.
    ASSERT_FALSE(sink.last.empty());
    for (const DrawQuad& q : sink.last) {
        for (const DrawVertex& v : q.corners) {
            EXPECT_GE(v.position.y, kViewY - 1e-3f);
            EXPECT_LE(v.position.y, kViewY + kView.height + 1e-3f);
        }
    }
}

// ---- tap versus drag -----------------------------------------------------------

TEST_F(CoreTable, TapPressesTheRowButton) {
    table->reloadData();
    tap({320.f, buttonY(1)});
    EXPECT_EQ(rows->pressed, (std::vector<int>{1}));
    // One tap reaches both listeners: the button's callback and the table's delegate.
    EXPECT_EQ(recorder.touched, (std::vector<int>{1}));
}

TEST_F(CoreTable, SmallWobbleIsStillATap) {
    table->reloadData();
    // Moves 6 units each way, too little to become a drag, so the list stays put and the button
    // still fires on release.
    drag({320.f, buttonY(1)}, {326.f, buttonY(1) + 6.f});
    EXPECT_EQ(rows->pressed, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(table->scrollOffset(), 0.f);
}

TEST_F(CoreTable, DragThatStartsOnAButtonScrollsAndDoesNotPressIt) {
    table->reloadData();
    const Vec2 start{320.f, buttonY(1)};
    director().touchBegan(1, start);
    // The cell's last child is the menu, and the menu's first child is the button.
    MenuItem* button =
        dynamic_cast<MenuItem*>(table->cellAtIndex(1)->children().back()->children().front().get());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isSelected());
    // 15 units are enough to turn the touch into a drag. The button must let go at that moment,
    // not only when the finger lifts.
    director().touchMoved(1, start + Vec2{0.f, 15.f});
    EXPECT_TRUE(table->isDragging());
    EXPECT_FALSE(button->isSelected());
    EXPECT_FLOAT_EQ(button->scaleX(), 1.f);
    director().touchMoved(1, start + Vec2{0.f, 40.f});
    director().touchEnded(1, start + Vec2{0.f, 40.f});
    EXPECT_TRUE(rows->pressed.empty());
    EXPECT_TRUE(recorder.touched.empty());
    // The whole 40 units count, including the first 15 that only settled that this was a drag.
    EXPECT_FLOAT_EQ(table->scrollOffset(), 40.f);
    EXPECT_FALSE(table->isDragging());
}

struct DragCase {
    const char* name;
    float startOffset;
    // Must not be empty, since the test lifts the finger at the last entry.
    std::vector<float> moves;  // finger heights relative to the start, in order
    float expectedOffset;
};

class TableDrag : public CoreTable, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TableDrag, ListFollowsTheFingerClampedAtTheEnds) {
    table->reloadData();
    table->setScrollOffset(GetParam().startOffset);
    // Left of the buttons, which span x 270..370, so these drags start on bare row.
    const Vec2 start{100.f, 600.f};
    director().touchBegan(1, start);
    for (float dy : GetParam().moves) {
        director().touchMoved(1, start + Vec2{0.f, dy});
    }
    director().touchEnded(1, start + Vec2{0.f, GetParam().moves.back()});
    EXPECT_FLOAT_EQ(table->scrollOffset(), GetParam().expectedOffset);
}

// Heights count from the start, not from the previous move: UpThenBack ends at 30, not 100. Moving
// the finger up raises the offset, so DownFromTheMiddle gives 400 - 150 = 250.
INSTANTIATE_TEST_SUITE_P(
    Core, TableDrag,
    ::testing::Values(DragCase{"Up", 0.f, {20.f, 50.f}, 50.f},
                      DragCase{"UpThenBack", 0.f, {20.f, 50.f, 30.f}, 30.f},
                      DragCase{"DownAtTheTopStays", 0.f, {-20.f, -300.f}, 0.f},
                      DragCase{"FarUpStopsAtTheBottom", 0.f, {200.f, 2000.f}, kMaxOffset},
                      DragCase{"DownFromTheMiddle", 400.f, {-20.f, -150.f}, 250.f}),
    test_support::CaseName{});

TEST_F(CoreTable, ButtonPartlyOutsideTheViewTakesTouchesOnlyInside) {
    table->reloadData();
    // Row 4's button spans 256..356 in window y; the view starts at 300.
    ASSERT_NEAR(buttonY(4), 306.f, 1e-3);
    // Within the button but below the view's edge, so the press must be ignored; the second tap,
    // at 330, is inside both.
    tap({320.f, 270.f});
    EXPECT_TRUE(rows->pressed.empty());
    tap({320.f, 330.f});
    EXPECT_EQ(rows->pressed, (std::vector<int>{4}));
}

TEST_F(CoreTable, TouchesInTheViewDoNotReachWhatLiesBelowIt) {
    int below = 0;
    const RefPtr<TouchListener> l = TouchListener::create();
    l->onTouchBegan = [&](const Touch&) {
        // Counts touches that get past the table to a listener on the scene, its parent.
        ++below;
        return true;
    };
    scene->addTouchListener(l);
    table->reloadData();
    // x 600 misses the buttons, so it is the table itself that must keep this touch from the
    // scene's listener.
    tap({600.f, 500.f});  // inside the view, on no button
    EXPECT_EQ(below, 0);
    tap({600.f, 100.f});  // outside the view
    EXPECT_EQ(below, 1);
}

}  // namespace
}  // namespace engine::test
