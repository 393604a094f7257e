// A frame in which nothing changed allocates nothing and draws nothing, even
// with scheduled updates, pending schedules, menus and a table in the scene.
// Its own program: it counts every global allocation.
#include <gtest/gtest.h>

#include <memory>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/TableView.h"
#include "tests/support/AllocationCounter.h"

namespace engine::test {
namespace {

// Puts a settled scene under a coloured backdrop, twenty menu items and a twenty-row table, then
// compares the global allocation count and the sink's frame count before and after sixty idle
// frames. The order matters: building the scene and the first ten frames may allocate and draw, so
// both baselines are taken after them. OneRow supplies the table's cells and Idle proves that
// updates kept arriving while nothing was drawn.
class OneRow final : public TableViewDataSource {
  public:
    Size cellSizeForTable(TableView&) override { return {640, 140}; }
    int numberOfCellsInTableView(TableView&) override { return 20; }
    // A dequeued cell already has its coloured layer as a child, so the layer is added only when a
    // new cell is created.
    RefPtr<TableViewCell> tableCellAtIndex(TableView& table, int) override {
        RefPtr<TableViewCell> cell = table.dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->addChild(LayerColor::create({1, 2, 3, 255}, {640, 140}));
        }
        return cell;
    }
};

class Idle final : public Node {
  public:
    void update(float) override { ++updates; }
    int updates = 0;
};

class IdleFrame : public EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(IdleFrame, AllocatesNothingAndDrawsNothing) {
    director().setFixedStep(GetParam());
    scene->addChild(LayerColor::create({218, 237, 241, 255}), -1);
    const RefPtr<Menu> menu = Menu::create();
    for (int i = 0; i < 20; ++i) {
        RefPtr<MenuItem> item =
            MenuItem::create(LayerColor::create({9, 9, 9, 255}, {80, 80}), nullptr);
        item->setPosition(static_cast<float>(40 + 30 * i), 500.f);
        menu->addChild(item);
    }
    menu->runAction(MoveTo::create(0.1, {0, 0}));
    scene->addChild(menu);
    const RefPtr<TableView> table = TableView::create(std::make_shared<OneRow>(), {640, 600});
    table->reloadData();
    scene->addChild(table);
    const RefPtr<Idle> idle = make<Idle>();
    idle->scheduleUpdate();
    // A delay of 100 seconds lies far beyond the 70 frames run here, so the schedule stays pending
    // throughout.
    idle->scheduleOnce([] {}, 100.0);
    scene->addChild(idle);

    runFrames(10);  // the move ends; everything settles
    const int drawn = sink.frames;
    const long before = pexiro::testing::allocationCount();
    runFrames(60);
    const long allocations = pexiro::testing::allocationCount() - before;

    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(sink.frames, drawn);
    // The ten settling frames and the sixty measured ones make 70 updates, so the idle frames did
    // run.
    EXPECT_GE(idle->updates, 70);
}

INSTANTIATE_TEST_SUITE_P(Core, IdleFrame, ::testing::Values(false, true), [](const auto& param) {
    return param.param ? "FixedStep" : "VariableStep";
});

}  // namespace
}  // namespace engine::test
