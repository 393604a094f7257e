// The arrows that the pads hold, repeated as a keyboard repeats a held key:
// sent once on the press, again after kFirstRepeat seconds, then every
// kRepeatInterval seconds while held. Times are the director's clock at the
// frames, so a headless run repeats on the same frames every time.
//
// Several sources may hold a direction at once (a d-pad button, a stick, on
// one pad or on several): the one pressed last repeats. When it lets go, the
// one held before it takes over without being sent again, its repeat due
// kFirstRepeat later.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace module_loop {

class HeldDirections {
  public:
    static constexpr double kFirstRepeat = 0.4;
    static constexpr double kRepeatInterval = 0.09;

    // What holds a direction: a pad (SDL's instance id) and a part of it.
    struct Source {
        int pad = 0;
        int part = 0;
        bool operator==(const Source&) const = default;
    };

    explicit HeldDirections(std::function<void(int command)> send) : send_(std::move(send)) {}

    // `source` now holds `command`, which is sent at once.
    void press(Source source, int command, double now);
    void release(Source source, double now);
    // Every part of `pad` lets go (the pad went away).
    void releasePad(int pad, double now);
    // Sends the repeat that is due by `now`, at most one a frame: a late
    // frame does not make up for the repeats it missed.
    void update(double now);

    bool held() const { return !held_.empty(); }

  private:
    struct Held {
        Source source;
        int command = 0;
    };

    template <typename Pred>
    void releaseWhere(Pred letsGo, double now);

    std::function<void(int command)> send_;
    std::vector<Held> held_;  // in press order; the last one repeats
    double nextRepeat_ = 0.0;
};

}  // namespace module_loop
