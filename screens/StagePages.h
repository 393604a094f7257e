// The stage pages of the level screen: one page (StartLayer::kStagePageTag)
// at a time holds a stage's title with its percentage and the stage's level
// list. Showing another stage slides the page in place out on the side away
// from the new stage, slides the new page in from the other side and moves
// the stage mark on the level screen's stage bar.
#pragma once

#include "engine/core/Node.h"

class StartLayer;

namespace stage_pages {

// Slides the page in place out; for a stage of 0..3 builds its page, slides
// it in and moves the mark. Any other stage only sends the old page away: one
// below it to the right, one above it to the left.
void Show(StartLayer& layer, int stage);

// Whether `button` lies on the page in place, not on one sliding away.
bool OnShownPage(const StartLayer& layer, const engine::Node& button);

}  // namespace stage_pages
