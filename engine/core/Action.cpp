#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

// A negative or NaN duration counts as an instant action.
Action::Action(double duration) : duration_(duration > 0.0 ? duration : 0.0) {}

double Action::leftover() const {
    return done_ ? std::max(0.0, elapsed_ - duration_) : 0.0;
}

void Action::start(Node& target) {
    target_ = &target;
    elapsed_ = 0.0;
    done_ = false;
    onStart(target);
}

void Action::step(double dt) {
    if (target_ == nullptr || done_) {
        return;
    }
    elapsed_ += dt;
    const bool atEnd = elapsed_ >= duration_ - kTimeEpsilon;
    update(atEnd ? 1.0 : elapsed_ / duration_);
    if (atEnd) {
        done_ = true;
    }
}

void Action::stop() {
    if (target_ != nullptr) {
        onStop();
        target_ = nullptr;
    }
}

void Action::onStart(Node&) {}

void Action::onStop() {}

}  // namespace engine
