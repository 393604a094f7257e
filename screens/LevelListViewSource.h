// The level list of a stage page: ten rows of five level buttons. The stage
// is the table's user value; each row is rebuilt from the progress store
// whenever the table asks for it, so it always shows the last save. Locked
// levels are disabled and show a lock, the others their number; a level
// button's tag is its level index and it calls the main layer's
// menuCallbackSelLvl.
#pragma once

#include "engine/core/TableView.h"

class LevelListViewSource : public engine::TableViewDataSource {
  public:
    static constexpr int kRowCount = 10;
    static constexpr int kLevelsPerRow = 5;
    static constexpr float kRowHeight = 140.f;

    engine::Size cellSizeForTable(engine::TableView& table) override;
    engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView& table,
                                                           int index) override;
    int numberOfCellsInTableView(engine::TableView& table) override;
};
