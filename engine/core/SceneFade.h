// A scene change through a colour: over the first half of the duration the
// old scene fades into the colour, then the new scene takes over and fades
// out of it over the second half. The director drives it with update time.
#pragma once

#include <cstdint>

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneFade {
  public:
    SceneFade(RefPtr<Scene> next, double duration, Color3B color);

    // Advances the fade; true exactly once, at half-way, when the next scene
    // should take over (see takeNextScene).
    bool advance(double dt);
    bool isFinished() const;
    RefPtr<Scene> takeNextScene();

    std::uint8_t overlayOpacity() const;
    // The colour over the whole window at the current opacity.
    void draw(DrawList& out, Size window) const;

  private:
    RefPtr<Scene> next_;
    double duration_;
    double elapsed_ = 0.0;
    Color3B color_;
    bool swapped_ = false;
};

}  // namespace engine
