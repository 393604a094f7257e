// The colour changes the player made on one visit of a board, for undo and
// redo. A change is one cell going from one colour (or none) to another: a
// fill, a recolour or a clear. Recording a change drops what could be redone;
// forgetting everything (a hint spent, a solved board) leaves nothing to
// undo or redo, so undo stops at a hint's fill.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct ColourChange {
    int index = 0;   // board cell
    int before = 0;  // colour 0..3 or puzzle::kNoColour
    int after = 0;
    bool operator==(const ColourChange&) const = default;
};

class BoardHistory {
  public:
    void record(const ColourChange& change);
    // The change to take back (its cell goes back to `before`), if any.
    std::optional<ColourChange> undo();
    // The change to make again (its cell goes to `after`), if any.
    std::optional<ColourChange> redo();
    void forget();

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < changes_.size(); }

  private:
    std::vector<ColourChange> changes_;
    std::size_t done_ = 0;  // changes_[0, done_) are in effect
};
