// Sends touches to the game or to the host's stand-in. While a stand-in
// shows, the game gets no touches: a touch that begins then is a tap on the
// stand-in, and a touch the game holds when a stand-in appears is cancelled
// for the game. The rest of a touch goes where its beginning went.
#pragma once

#include <set>

#include "engine/core/Director.h"
#include "host/desktop/activity/StandInHost.h"

namespace desktop {

class TouchRouter {
  public:
    // Neither is owned.
    TouchRouter(engine::Director& director, StandInHost& activity);

    void began(int id, engine::Vec2 location);
    void moved(int id, engine::Vec2 location);
    void ended(int id, engine::Vec2 location);
    // Call after anything that may have brought up a stand-in (every frame).
    void checkOverlay();

  private:
    engine::Director& director_;
    StandInHost& activity_;
    std::set<int> gameTouches_;
    std::set<int> hostTouches_;
};

}  // namespace desktop
