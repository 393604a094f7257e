#include "host/desktop/app/TouchRouter.h"

namespace desktop {

TouchRouter::TouchRouter(engine::Director& director, StandInHost& activity)
    : director_(director), activity_(activity) {}

void TouchRouter::began(int id, engine::Vec2 location) {
    if (gameTouches_.contains(id) || hostTouches_.contains(id)) {
        return;  // a second begin of a touch in progress
    }
    if (activity_.handleTap()) {
        hostTouches_.insert(id);
        return;
    }
    gameTouches_.insert(id);
    director_.touchBegan(id, location);
}

void TouchRouter::moved(int id, engine::Vec2 location) {
    if (gameTouches_.contains(id)) {
        director_.touchMoved(id, location);
    }
}

void TouchRouter::ended(int id, engine::Vec2 location) {
    if (gameTouches_.erase(id) != 0) {
        director_.touchEnded(id, location);
    }
    hostTouches_.erase(id);
}

void TouchRouter::checkOverlay() {
    if (!activity_.overlayActive() || gameTouches_.empty()) {
        return;
    }
    for (const int id : gameTouches_) {
        director_.touchCancelled(id);
        hostTouches_.insert(id);
    }
    gameTouches_.clear();
}

}  // namespace desktop
