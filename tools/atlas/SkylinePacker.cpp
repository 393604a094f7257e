// Skyline bottom-left packing: the skyline is the lowest free y over each span
// of x; every frame goes where its bottom edge ends highest (then leftmost).
#include "tools/atlas/SkylinePacker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>  // std::abs

namespace atlas {
namespace {

struct Span {
    int x;
    int y;
    int width;
};

class Skyline {
  public:
    Skyline(int width, int height) : height_(height) { spans_.push_back({0, 0, width}); }

    // Finds the best spot for a w x h rectangle; false when none is left.
    bool Place(int w, int h, int& outX, int& outY) {
        int bestBottom = INT_MAX;
        int bestX = INT_MAX;
        size_t bestIndex = 0;
        for (size_t i = 0; i < spans_.size(); ++i) {
            int y = 0;
            if (!FitsAt(i, w, h, y)) {
                continue;
            }
            const int bottom = y + h;
            if (bottom < bestBottom || (bottom == bestBottom && spans_[i].x < bestX)) {
                bestBottom = bottom;
                bestX = spans_[i].x;
                bestIndex = i;
            }
        }
        if (bestBottom == INT_MAX) {
            return false;
        }
        outX = bestX;
        outY = bestBottom - h;
        Raise(bestIndex, w, bestBottom);
        return true;
    }

  private:
    // The rectangle starting at span i rests on the highest span it covers.
    bool FitsAt(size_t i, int w, int h, int& y) const {
        const int right = spans_[i].x + w;
        if (right > spans_.back().x + spans_.back().width) {
            return false;
        }
        y = 0;
        for (size_t j = i; j < spans_.size() && spans_[j].x < right; ++j) {
            y = std::max(y, spans_[j].y);
        }
        return y + h <= height_;
    }

    void Raise(size_t i, int w, int newY) {
        const int left = spans_[i].x;
        const int right = left + w;
        std::vector<Span> next(spans_.begin(), spans_.begin() + static_cast<long>(i));
        next.push_back({left, newY, w});
        for (size_t j = i; j < spans_.size(); ++j) {
            const Span& s = spans_[j];
            const int end = s.x + s.width;
            if (end <= right) {
                continue;
            }
            const int start = std::max(s.x, right);
            next.push_back({start, s.y, end - start});
        }
        spans_.clear();
        for (const Span& s : next) {
            if (!spans_.empty() && spans_.back().y == s.y) {
                spans_.back().width += s.width;
            } else {
                spans_.push_back(s);
            }
        }
    }

    int height_;
    std::vector<Span> spans_;
};

std::optional<std::vector<PlacedFrame>> PackInto(const std::vector<FrameSize>& order, int padding,
                                                 int width, int height) {
    // Each frame claims its size plus the padding on its right and lower side,
    // inside an area inset by the padding on the left and top.
    Skyline skyline(width - padding, height - padding);
    std::vector<PlacedFrame> placed;
    for (const FrameSize& f : order) {
        int x = 0;
        int y = 0;
        if (!skyline.Place(f.width + padding, f.height + padding, x, y)) {
            return std::nullopt;
        }
        placed.push_back({f.name, x + padding, y + padding, f.width, f.height});
    }
    return placed;
}

}  // namespace

std::optional<SheetLayout> PackFrames(const std::vector<FrameSize>& frames, int padding,
                                      int maxSide) {
    if (padding < 0) {
        return std::nullopt;
    }
    long long area = 0;
    for (const FrameSize& f : frames) {
        if (f.width <= 0 || f.height <= 0) {
            return std::nullopt;
        }
        area += static_cast<long long>(f.width + padding) * (f.height + padding);
    }

    // Tall frames first packs tightest; names break ties so the result is stable.
    std::vector<FrameSize> order = frames;
    std::sort(order.begin(), order.end(), [](const FrameSize& a, const FrameSize& b) {
        if (a.height != b.height) {
            return a.height > b.height;
        }
        if (a.width != b.width) {
            return a.width > b.width;
        }
        return a.name < b.name;
    });

    struct Candidate {
        int width;
        int height;
    };
    std::vector<Candidate> sizes;
    for (int w = 1; w <= maxSide; w *= 2) {
        for (int h = 1; h <= maxSide; h *= 2) {
            if (static_cast<long long>(w) * h >= area) {
                sizes.push_back({w, h});
            }
        }
    }
    // Smallest area first; for equal areas the squarer sheet, then the wider one.
    std::sort(sizes.begin(), sizes.end(), [](const Candidate& a, const Candidate& b) {
        const long long areaA = static_cast<long long>(a.width) * a.height;
        const long long areaB = static_cast<long long>(b.width) * b.height;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        const int skewA = std::abs(a.width - a.height);
        const int skewB = std::abs(b.width - b.height);
        if (skewA != skewB) {
            return skewA < skewB;
        }
        return a.width > b.width;
    });

    for (const Candidate& c : sizes) {
        auto placed = PackInto(order, padding, c.width, c.height);
        if (placed) {
            std::sort(placed->begin(), placed->end(),
                      [](const PlacedFrame& a, const PlacedFrame& b) { return a.name < b.name; });
            return SheetLayout{c.width, c.height, std::move(*placed)};
        }
    }
    return std::nullopt;
}

}  // namespace atlas
