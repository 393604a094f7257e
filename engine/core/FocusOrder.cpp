/*
 * Turns a set of boxes and a key command into the index of the box that gets focus. moveFocus
 * picks between two separate rules: arrows score the boxes by the offset between centres, while
 * Next and Previous sort them into rows and step through that order. No state is kept between
 * calls, so a result is only meaningful for the vector that was passed in. An index outside that
 * vector comes back unchanged from an arrow, but leads to the first box in reading order from Next
 * and Previous.
 */
#include "engine/core/FocusOrder.h"

#include "engine/core/Input.h"

#include <algorithm>  // std::stable_sort, std::min, std::find
#include <cmath>      // std::abs
#include <numeric>    // std::iota

namespace engine {
namespace {

// Weight of the sideways offset in the cost. A box 100 ahead and 20 aside costs 100 + 3 * 20 =
// 160, so it loses to one 150 straight ahead.
constexpr float kSidewaysCost = 3.f;

Vec2 centreOf(const Rect& box) {
    return {box.minX() + box.size.width / 2.f, box.minY() + box.size.height / 2.f};
}

// How far `to` lies beyond `from` in the direction, and how far aside.
struct Offset {
    // Positive when the target lies in the direction asked for, negative when it lies behind.
    float ahead;
    // Signed; the caller takes the absolute value, as either side counts the same.
    float aside;
};

// With y pointing up, Up takes d.y as it is and Down negates it. Right leaves the switch and uses
// the final return, so every path returns a value.
Offset offsetIn(FocusDirection direction, Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    switch (direction) {
        case FocusDirection::Up:
            return {d.y, d.x};
        case FocusDirection::Down:
            return {-d.y, d.x};
        case FocusDirection::Left:
            return {-d.x, d.y};
        case FocusDirection::Right:
            break;
    }
    return {d.x, d.y};
}

bool isIndex(const std::vector<Rect>& boxes, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < boxes.size();
}

}  // namespace

int nearestInDirection(const std::vector<Rect>& boxes, int from, FocusDirection direction) {
    if (!isIndex(boxes, from)) {
        return from;
    }
    const Vec2 origin = centreOf(boxes[static_cast<std::size_t>(from)]);
    int best = from;
    float bestCost = 0.f;
    float bestAside = 0.f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Offset o = offsetIn(direction, origin, centreOf(boxes[i]));
        // Centres less than or exactly half a unit ahead count as level, which keeps rounding
        // noise from moving focus. Writing the test as a negated "greater than" also rejects NaN
        // offsets.
        if (static_cast<int>(i) == from || !(o.ahead > 0.5f)) {
            continue;
        }
        const float aside = std::abs(o.aside);
        const float cost = o.ahead + kSidewaysCost * aside;
        // While best is still from, no candidate has been found and bestCost means nothing yet. On
        // equal cost the straighter box wins: 90 ahead and 0 aside beats 60 ahead and 10 aside,
        // both costing 90. A full tie keeps the lower index.
        if (best == from || cost < bestCost || (cost == bestCost && aside < bestAside)) {
            best = static_cast<int>(i);
            bestCost = cost;
            bestAside = aside;
        }
    }
    return best;
}

std::vector<int> readingOrder(const std::vector<Rect>& boxes) {
    std::vector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    const auto box = [&boxes](int i) { return boxes[static_cast<std::size_t>(i)]; };
    // The row scan below needs the boxes from highest to lowest centre. Stability keeps boxes of
    // equal height in index order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return centreOf(box(a)).y > centreOf(box(b)).y; });
    // Rows from the top; then each row from the left.
    auto rowStart = order.begin();
    while (rowStart != order.end()) {
        const Rect first = box(*rowStart);
        auto rowEnd = rowStart + 1;
        while (rowEnd != order.end()) {
            const Rect next = box(*rowEnd);
            // Heights 40 and 60 give a tolerance of 20: a centre 15 lower stays in the row, one 25
            // lower starts the next. Comparing with the row's first box, not the previous one,
            // stops a staircase of small drops from merging into one row.
            const float tolerance = std::min(first.size.height, next.size.height) / 2.f;
            if (centreOf(first).y - centreOf(next).y > tolerance) {
                break;
            }
            ++rowEnd;
        }
        std::stable_sort(rowStart, rowEnd,
                         [&](int a, int b) { return centreOf(box(a)).x < centreOf(box(b)).x; });
        rowStart = rowEnd;
    }
    return order;
}

int stepInReadingOrder(const std::vector<Rect>& boxes, int from, int step) {
    if (boxes.empty()) {
        return -1;
    }
    const std::vector<int> order = readingOrder(boxes);
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) {
        return order.front();
    }
    const int count = static_cast<int>(order.size());
    const int place = static_cast<int>(at - order.begin());
    // The remainder of a negative number is negative or zero in C++, hence the second round. With
    // 5 boxes, place 0 and step -1: -1 % 5 is -1, plus 5 is 4, the last place. count is at least 1
    // because empty input has already returned.
    const int next = ((place + step) % count + count) % count;
    return order[static_cast<std::size_t>(next)];
}

bool movesFocus(int keyCode) {
    return keyCode == kKeyUp || keyCode == kKeyDown || keyCode == kKeyLeft ||
           keyCode == kKeyRight || keyCode == kKeyNext || keyCode == kKeyPrevious;
}

int moveFocus(const std::vector<Rect>& boxes, int from, int keyCode) {
    switch (keyCode) {
        case kKeyUp:
            return nearestInDirection(boxes, from, FocusDirection::Up);
        case kKeyDown:
            return nearestInDirection(boxes, from, FocusDirection::Down);
        case kKeyLeft:
            return nearestInDirection(boxes, from, FocusDirection::Left);
        case kKeyRight:
            return nearestInDirection(boxes, from, FocusDirection::Right);
        case kKeyNext:
            return stepInReadingOrder(boxes, from, 1);
        case kKeyPrevious:
            return stepInReadingOrder(boxes, from, -1);
        default:
            return from;
    }
}

}  // namespace engine
