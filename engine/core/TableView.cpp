#include "engine/core/TableView.h"

#include <algorithm>
#include <cmath>  // std::floor, std::ceil, std::hypot for rows in view and tap slop
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

// Animates the scroll offset of the table it runs on.
class ScrollOffsetTo final : public Action {
  public:
    ScrollOffsetTo(double duration, float to) : Action(duration), to_(to) {}
    float target() const { return to_; }

  protected:
    void onStart(Node& target) override { from_ = static_cast<TableView&>(target).scrollOffset(); }
    void update(double progress) override {
        static_cast<TableView&>(node()).setScrollOffset(from_ + (to_ - from_) *
                                                                    static_cast<float>(progress));
    }

  private:
    float from_ = 0.f;
    float to_;
};

}  // namespace

RefPtr<TableViewCell> TableViewCell::create() {
    return make<TableViewCell>();
}

void TableViewDelegate::scrollViewDidScroll(TableView&) {}
void TableViewDelegate::tableCellTouched(TableView&, TableViewCell&) {}
void TableViewDelegate::tableCellHighlight(TableView&, TableViewCell&) {}
void TableViewDelegate::tableCellUnhighlight(TableView&, TableViewCell&) {}

RefPtr<TableView> TableView::create(std::shared_ptr<TableViewDataSource> source, Size viewSize) {
    return make<TableView>(std::move(source), viewSize);
}

TableView::TableView(std::shared_ptr<TableViewDataSource> source, Size viewSize)
    : source_(std::move(source)), container_(Node::create()), listener_(TouchListener::create()) {
    setContentSize(viewSize);
    setClipsToBounds(true);
    container_->setContentSize(viewSize);
    addChild(container_);

    listener_->setSwallowTouches(true);
    listener_->setPrecedesDescendants(true);
    listener_->onTouchBegan = [this](const Touch& t) { return touchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { touchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { touchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { touchCancelled(t); };
    addTouchListener(listener_);
}

void TableView::setDataSource(std::shared_ptr<TableViewDataSource> source) {
    source_ = std::move(source);
    recycleAll();
    free_.clear();  // rows of the old source are not reused
    loaded_ = false;
}

// ---- rows ----------------------------------------------------------------------

void TableView::readMetrics() {
    if (!source_) {
        rows_ = 0;
        rowSize_ = {};
        return;
    }
    rowSize_ = source_->cellSizeForTable(*this);
    rows_ = std::max(0, source_->numberOfCellsInTableView(*this));
    if (!(rowSize_.height > 0.f)) {
        rows_ = 0;  // rows without height cannot be laid out
    }
}

float TableView::maxScrollOffset() const {
    return std::max(0.f, static_cast<float>(rows_) * rowSize_.height - contentSize().height);
}

void TableView::reloadData() {
    recycleAll();
    readMetrics();
    loaded_ = true;
    offset_ = std::clamp(offset_, 0.f, maxScrollOffset());
    container_->setPosition(0.f, offset_);
    layoutRows();
}

void TableView::recycleAll() {
    for (const RefPtr<TableViewCell>& cell : shown_) {
        container_->removeChild(cell.get());
        cell->index_ = -1;
        free_.push_back(cell);
    }
    shown_.clear();
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (free_.empty()) {
        return nullptr;
    }
    RefPtr<TableViewCell> cell = std::move(free_.back());
    free_.pop_back();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
    for (const RefPtr<TableViewCell>& cell : shown_) {
        if (cell->index_ == index) {
            return cell.get();
        }
    }
    return nullptr;
}

// Row i spans, in the table's space, from viewHeight + offset - (i + 1) * rowHeight
// up to rowHeight higher; the rows meeting 0..viewHeight are shown.
void TableView::layoutRows() {
    if (!loaded_ || !source_ || rows_ == 0) {
        return;
    }
    const float viewHeight = contentSize().height;
    const float rowHeight = rowSize_.height;
    const int first = std::max(0, static_cast<int>(std::floor(offset_ / rowHeight)));
    const int last =
        std::min(rows_ - 1, static_cast<int>(std::ceil((viewHeight + offset_) / rowHeight)) - 1);

    const std::vector<RefPtr<TableViewCell>> shown = shown_;
    for (const RefPtr<TableViewCell>& cell : shown) {
        if (cell->index_ < first || cell->index_ > last) {
            std::erase(shown_, cell);
            container_->removeChild(cell.get());
            cell->index_ = -1;
            free_.push_back(cell);
        }
    }
    for (int index = first; index <= last; ++index) {
        if (cellAtIndex(index) != nullptr) {
            continue;
        }
        RefPtr<TableViewCell> cell = source_->tableCellAtIndex(*this, index);
        if (!cell || std::find(shown_.begin(), shown_.end(), cell) != shown_.end()) {
            continue;  // no row, or one already shown at another index
        }
        std::erase(free_, cell);
        cell->removeFromParent(false);
        cell->index_ = index;
        cell->setAnchorPoint({0.f, 0.f});
        cell->setContentSize(rowSize_);
        cell->setPosition(0.f, viewHeight - static_cast<float>(index + 1) * rowHeight);
        container_->addChild(cell);
        const auto at = std::find_if(shown_.begin(), shown_.end(),
                                     [index](const auto& c) { return c->index_ > index; });
        shown_.insert(at, std::move(cell));
    }
}

// ---- scrolling -----------------------------------------------------------------

void TableView::setScrollOffset(float offset) {
    const float clamped = std::clamp(offset, 0.f, maxScrollOffset());
    if (clamped == offset_) {
        return;
    }
    offset_ = clamped;
    container_->setPosition(0.f, offset_);
    layoutRows();
    if (delegate_ != nullptr) {
        delegate_->scrollViewDidScroll(*this);
    }
}

void TableView::scrollToRow(int row, bool animated) {
    readMetrics();
    // Least movement that shows the whole row: a row above the view comes to
    // its top, a row below to its bottom, a row in view stays where it is.
    const float rowTop = static_cast<float>(std::max(0, row)) * rowSize_.height;
    const float rowBottom = rowTop + rowSize_.height;
    const float viewHeight = contentSize().height;
    const ScrollOffsetTo* running =
        dynamic_cast<const ScrollOffsetTo*>(actionByTag(kScrollActionTag));
    const float from = running != nullptr ? running->target() : offset_;
    float target = from;
    if (rowTop < from) {
        target = rowTop;
    } else if (rowBottom > from + viewHeight) {
        target = rowBottom - viewHeight;
    }
    target = std::clamp(target, 0.f, maxScrollOffset());
    stopActionByTag(kScrollActionTag);
    if (!animated) {
        setScrollOffset(target);
        return;
    }
    RefPtr<ScrollOffsetTo> scroll = make<ScrollOffsetTo>(kScrollDuration, target);
    scroll->setTag(kScrollActionTag);
    runAction(std::move(scroll));
}

// ---- touches -------------------------------------------------------------------

TableViewCell* TableView::cellAt(Vec2 world) const {
    for (const RefPtr<TableViewCell>& cell : shown_) {
        if (cell->worldBoundingBox().contains(world)) {
            return cell.get();
        }
    }
    return nullptr;
}

bool TableView::touchBegan(const Touch& touch) {
    if (touchId_ || !worldBoundingBox().contains(touch.location)) {
        return false;
    }
    touchId_ = touch.id;
    dragging_ = false;
    dragStartOffset_ = offset_;
    dragStartY_ = convertToNodeSpace(touch.location).y;
    highlighted_ = RefPtr<TableViewCell>(cellAt(touch.location));
    if (highlighted_ && delegate_ != nullptr) {
        delegate_->tableCellHighlight(*this, *highlighted_);
    }
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    if (touchId_ != touch.id) {
        return;
    }
    if (!dragging_) {
        const Vec2 moved = touch.location - touch.startLocation;
        if (std::hypot(moved.x, moved.y) <= kTapSlop) {
            return;
        }
        startDrag(touch);
    }
    setScrollOffset(dragStartOffset_ + (convertToNodeSpace(touch.location).y - dragStartY_));
}

void TableView::startDrag(const Touch& touch) {
    dragging_ = true;
    stopActionByTag(kScrollActionTag);
    if (highlighted_ && delegate_ != nullptr) {
        delegate_->tableCellUnhighlight(*this, *highlighted_);
    }
    highlighted_ = nullptr;
    Director::instance().input().takeOverTouch(touch.id, *listener_);
}

void TableView::touchEnded(const Touch& touch) {
    if (touchId_ != touch.id) {
        return;
    }
    const RefPtr<TableViewCell> cell = highlighted_;
    releaseTouch();
    if (cell && delegate_ != nullptr && cellAt(touch.location) == cell.get()) {
        delegate_->tableCellTouched(*this, *cell);
    }
}

void TableView::touchCancelled(const Touch& touch) {
    if (touchId_ == touch.id) {
        releaseTouch();
    }
}

void TableView::releaseTouch() {
    touchId_.reset();
    dragging_ = false;
    if (highlighted_ && delegate_ != nullptr) {
        delegate_->tableCellUnhighlight(*this, *highlighted_);
    }
    highlighted_ = nullptr;
}

}  // namespace engine
