// Scene-graph frame costs on a tree like the level screen: a background,
// ten rows of five buttons in a table and a board of 72 cells with fills and
// labels stand-ins, about 500 nodes in all.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/TableView.h"

namespace {

using namespace engine;

// The total runs over every frame handed in and is not reset, so an average needs the number of
// frames that went into it.
class CountingSink final : public FrameSink {
  public:
    void drawFrame(const DrawList& frame) override { quads += frame.quads().size(); }
    std::size_t quads = 0;
};

class Rows final : public TableViewDataSource {
  public:
    Size cellSizeForTable(TableView&) override { return {640, 140}; }
    int numberOfCellsInTableView(TableView&) override { return 10; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView& table, int) override {
        RefPtr<TableViewCell> cell = table.dequeueCell();
        if (cell) {
            // A recycled cell still holds the menu of the row it showed before; if that stayed,
            // each reuse would stack one more menu on it.
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
        }
        const RefPtr<Menu> menu = Menu::create();
        for (int i = 0; i < 5; ++i) {
            RefPtr<MenuItem> button =
                MenuItem::create(LayerColor::create({92, 198, 228, 255}, {100, 100}), nullptr);
            // The five buttons stand at x = 106, 212, 318, 424 and 530 in a row 640 wide, at half
            // its height of 140.
            button->setPosition(static_cast<float>(106 * (i + 1)), 70.f);
            button->setScale(0.7f);
            button->normalFace()->addChild(LayerColor::create({255, 255, 255, 255}, {40, 40}));
            menu->addChild(button);
        }
        cell->addChild(menu);
        return cell;
    }
};

// Builds the tree and runs it in a fresh director on a virtual clock.
RefPtr<Scene> buildScene(CountingSink& sink) {
    Director::resetInstance();
    Director& director = Director::instance();
    director.setClock(std::make_unique<VirtualClock>());
    director.setFixedStep(true);
    // The director gets the address of the caller's local sink, so each benchmark resets the
    // director before that sink goes out of scope.
    director.setFrameSink(&sink);
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(LayerColor::create({218, 237, 241, 255}), -1);
    const RefPtr<TableView> table = TableView::create(std::make_shared<Rows>(), {640, 636});
    table->setPosition(0, 300);
    table->reloadData();
    scene->addChild(table);
    const RefPtr<Menu> board = Menu::create();
    for (int cell = 0; cell < 72; ++cell) {
        RefPtr<MenuItem> item =
            MenuItem::create(LayerColor::create({81, 93, 106, 255}, {120, 120}), nullptr);
        // Eight columns by nine rows: cell 71 is column 7, row 8 and lands at (500, 780). The
        // scale of 0.5 turns the 120-unit face into 60 units, which is the pitch, so neighbours
        // touch without a gap.
        item->setPosition(static_cast<float>(80 + 60 * (cell % 8)),
                          static_cast<float>(300 + 60 * (cell / 8)));
        item->setScale(0.5f);
        item->addChild(LayerColor::create({229, 76, 76, 255}, {110, 110}), -1);
        for (int label = 0; label < 2; ++label) {
            item->addChild(LayerColor::create({255, 255, 255, 255}, {20, 30}));
        }
        board->addChild(item);
    }
    // The board goes in last because BM_FrameWithSlidingScreen takes the scene's last child as the
    // node to move.
    scene->addChild(board);
    director.runWithScene(scene);
    // The first frame runs here, before any timing, and its quads already count in the sink.
    director.mainLoopOnce();
    return scene;
}

void BM_DrawFrame(benchmark::State& state) {
    CountingSink sink;
    const RefPtr<Scene> scene = buildScene(sink);
    for (auto _ : state) {
        // Nothing in the tree changes between iterations, so each one has to ask for its redraw.
        Director::instance().setNeedsRedraw();
        Director::instance().mainLoopOnce();
    }
    // The extra one is the frame buildScene ran: 99 iterations leave the quads of 100 frames in
    // the sink.
    state.counters["quads"] =
        static_cast<double>(sink.quads) / static_cast<double>(state.iterations() + 1);
    Director::resetInstance();
}
BENCHMARK(BM_DrawFrame);

void BM_FrameWithSlidingScreen(benchmark::State& state) {
    CountingSink sink;
    const RefPtr<Scene> scene = buildScene(sink);
    Node* board = scene->children().back().get();
    for (auto _ : state) {
        // The library picks the iteration count, so a move of fixed length runs out along the way;
        // a new one starts once none is left.
        if (board->runningActionCount() == 0) {
            board->runAction(MoveBy::create(0.3, {1, 0}));
        }
        Director::instance().mainLoopOnce();
    }
    Director::resetInstance();
}
BENCHMARK(BM_FrameWithSlidingScreen);

void BM_IdleFrame(benchmark::State& state) {
    CountingSink sink;
    const RefPtr<Scene> scene = buildScene(sink);
    for (auto _ : state) {
        Director::instance().mainLoopOnce();
    }
    Director::resetInstance();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
