#include "host/module/HeldDirections.h"

namespace module_loop {
namespace {

// Frame times add up with rounding errors; a repeat this close is due.
constexpr double kTimeSlack = 1e-9;

}  // namespace

void HeldDirections::press(Source source, int command, double now) {
    std::erase_if(held_, [source](const Held& h) { return h.source == source; });
    held_.push_back({source, command});
    nextRepeat_ = now + kFirstRepeat;
    send_(command);
}

void HeldDirections::release(Source source, double now) {
    releaseWhere([source](const Held& h) { return h.source == source; }, now);
}

void HeldDirections::releasePad(int pad, double now) {
    releaseWhere([pad](const Held& h) { return h.source.pad == pad; }, now);
}

template <typename Pred>
void HeldDirections::releaseWhere(Pred letsGo, double now) {
    if (held_.empty()) {
        return;
    }
    const Source repeating = held_.back().source;
    std::erase_if(held_, letsGo);
    if (!held_.empty() && !(held_.back().source == repeating)) {
        nextRepeat_ = now + kFirstRepeat;  // the one held before takes over
    }
}

void HeldDirections::update(double now) {
    if (held_.empty() || now < nextRepeat_ - kTimeSlack) {
        return;
    }
    nextRepeat_ += kRepeatInterval;
    if (nextRepeat_ < now - kTimeSlack) {
        nextRepeat_ = now + kRepeatInterval;
    }
    send_(held_.back().command);
}

}  // namespace module_loop
