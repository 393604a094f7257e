#include "engine/core/SceneFade.h"

#include <algorithm>
#include <cmath>  // std::lround for the overlay opacity
#include <utility>

#include "engine/core/Action.h"
#include "engine/core/QuadOps.h"

namespace engine {

SceneFade::SceneFade(RefPtr<Scene> next, double duration, Color3B color)
    : next_(std::move(next)), duration_(duration > 0.0 ? duration : 0.0), color_(color) {}

bool SceneFade::advance(double dt) {
    elapsed_ += dt;
    if (!swapped_ && elapsed_ >= duration_ / 2.0 - Action::kTimeEpsilon) {
        swapped_ = true;
        return true;
    }
    return false;
}

bool SceneFade::isFinished() const {
    return swapped_ && elapsed_ >= duration_ - Action::kTimeEpsilon;
}

RefPtr<Scene> SceneFade::takeNextScene() {
    return std::move(next_);
}

std::uint8_t SceneFade::overlayOpacity() const {
    const double half = duration_ / 2.0;
    if (half <= 0.0) {
        return swapped_ ? 0 : 255;
    }
    const double covered = swapped_ ? 1.0 - (elapsed_ - half) / half : elapsed_ / half;
    return static_cast<std::uint8_t>(std::lround(std::clamp(covered, 0.0, 1.0) * 255.0));
}

void SceneFade::draw(DrawList& out, Size window) const {
    out.add(makeQuad({}, {0.f, 0.f, window.width, window.height},
                     {color_.r, color_.g, color_.b, overlayOpacity()}));
}

}  // namespace engine
