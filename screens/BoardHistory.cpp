#include "screens/BoardHistory.h"

void BoardHistory::record(const ColourChange& change) {
    changes_.resize(done_);
    changes_.push_back(change);
    done_ = changes_.size();
}

std::optional<ColourChange> BoardHistory::undo() {
    if (!canUndo()) {
        return std::nullopt;
    }
    --done_;
    return changes_[done_];
}

std::optional<ColourChange> BoardHistory::redo() {
    if (!canRedo()) {
        return std::nullopt;
    }
    return changes_[done_++];
}

void BoardHistory::forget() {
    changes_.clear();
    done_ = 0;
}
