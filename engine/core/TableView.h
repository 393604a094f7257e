// A vertical, scrolling list of rows filled top-down (row 0 at the top).
// The data source says how big a row is, how many there are and builds the
// row at an index; rows that scroll out of view are kept for reuse and handed
// back through dequeueCell. Rows are drawn and touched only inside the view.
//
// Touches: a touch inside the view is watched by the table before the rows'
// own buttons. Once it moves more than kTapSlop from where it began it becomes
// a drag: the table takes it over (a button pressed under it is released
// without firing) and the list follows the finger, clamped at both ends. A
// shorter touch is a tap and reaches the row's buttons as usual.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
  public:
    static RefPtr<TableViewCell> create();

    const char* typeName() const override { return "TableViewCell"; }
    // The row it shows, -1 when not shown.
    int index() const { return index_; }

  protected:
    ~TableViewCell() override = default;

  private:
    friend class TableView;
    int index_ = -1;
};

class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    // Every row has this size.
    virtual Size cellSizeForTable(TableView& table) = 0;
    // The row at `index`: typically table.dequeueCell() emptied and refilled,
    // or a new TableViewCell.
    virtual RefPtr<TableViewCell> tableCellAtIndex(TableView& table, int index) = 0;
    virtual int numberOfCellsInTableView(TableView& table) = 0;
};

class TableViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual void scrollViewDidScroll(TableView& table);
    // A tap released on the row it began on.
    virtual void tableCellTouched(TableView& table, TableViewCell& cell);
    virtual void tableCellHighlight(TableView& table, TableViewCell& cell);
    virtual void tableCellUnhighlight(TableView& table, TableViewCell& cell);
};

class TableView : public Node {
  public:
    static constexpr float kTapSlop = 10.f;         // design units
    static constexpr double kScrollDuration = 0.3;  // animated scroll to a row
    static constexpr int kScrollActionTag = -3;

    // Shows no rows until reloadData().
    static RefPtr<TableView> create(std::shared_ptr<TableViewDataSource> source, Size viewSize);
    TableView(std::shared_ptr<TableViewDataSource> source, Size viewSize);

    const char* typeName() const override { return "TableView"; }

    TableViewDataSource* dataSource() const { return source_.get(); }
    void setDataSource(std::shared_ptr<TableViewDataSource> source);
    // Not owned.
    TableViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }

    // Asks the data source again for its size and rows; keeps the scroll
    // position (clamped to the new length) and any scroll in progress.
    void reloadData();
    // A row that left the view, for the data source to refill; null if none.
    RefPtr<TableViewCell> dequeueCell();
    // The shown row at `index`, or null.
    TableViewCell* cellAtIndex(int index) const;
    const std::vector<RefPtr<TableViewCell>>& shownCells() const { return shown_; }

    // How far the list is scrolled down from the top, 0..maxScrollOffset().
    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    void setScrollOffset(float offset);
    // Shows the whole of `row` with the least movement: a row above the view
    // comes to its top, a row below to its bottom, a row in view stays put
    // (as near as the ends allow).
    void scrollToRow(int row, bool animated);
    bool isDragging() const { return dragging_; }

    // The node that holds the rows and moves as the list scrolls.
    Node& container() const { return *container_; }

  protected:
    ~TableView() override = default;

  private:
    void readMetrics();
    void layoutRows();
    void recycleAll();
    TableViewCell* cellAt(Vec2 world) const;

    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch);
    void touchCancelled(const Touch& touch);
    void startDrag(const Touch& touch);
    void releaseTouch();

    std::shared_ptr<TableViewDataSource> source_;
    TableViewDelegate* delegate_ = nullptr;
    RefPtr<Node> container_;
    std::vector<RefPtr<TableViewCell>> shown_;  // ascending index
    std::vector<RefPtr<TableViewCell>> free_;
    bool loaded_ = false;
    int rows_ = 0;
    Size rowSize_;
    float offset_ = 0.f;

    RefPtr<TouchListener> listener_;
    std::optional<int> touchId_;
    bool dragging_ = false;
    float dragStartOffset_ = 0.f;
    float dragStartY_ = 0.f;  // in the table's own space
    RefPtr<TableViewCell> highlighted_;
};

}  // namespace engine
