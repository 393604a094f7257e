#include "engine/render/FrameBackground.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Span {
    int first = 0;
    int last = -1;
};

// The pixels whose centres lie strictly between `from` and `to`; nothing
// when an end falls on a centre.
std::optional<Span> coveredPixels(float from, float to) {
    const float start = from - 0.5f;
    const float end = to - 0.5f;
    if (std::floor(start) == start || std::floor(end) == end) {
        return std::nullopt;
    }
    return Span{static_cast<int>(std::floor(start)) + 1, static_cast<int>(std::ceil(end)) - 1};
}

// `covered` within `first`..`last`, when it misses at most one pixel at each end.
std::optional<Span> nearlyAll(std::optional<Span> covered, int first, int last) {
    if (!covered || covered->first > first + 1 || covered->last < last - 1) {
        return std::nullopt;
    }
    const Span within{std::max(covered->first, first), std::min(covered->last, last)};
    return within.first <= within.last ? std::optional<Span>(within) : std::nullopt;
}

}  // namespace

std::optional<Backdrop> backdropOf(const DrawQuad& quad, const std::array<SDL_FPoint, 4>& corners,
                                   const SDL_Rect& area) {
    const Color4B colour = quad.corners[0].color;
    if (quad.texture != nullptr || colour.a != 255) {
        return std::nullopt;
    }
    for (const DrawVertex& corner : quad.corners) {
        if (corner.color != colour) {
            return std::nullopt;
        }
    }
    float x0 = corners[0].x;
    float x1 = corners[0].x;
    float y0 = corners[0].y;
    float y1 = corners[0].y;
    for (const SDL_FPoint& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Upright: every corner is a corner of the bounding box.
    for (const SDL_FPoint& p : corners) {
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) {
            return std::nullopt;
        }
    }
    const std::optional<Span> across =
        nearlyAll(coveredPixels(x0, x1), area.x, area.x + area.w - 1);
    const std::optional<Span> down = nearlyAll(coveredPixels(y0, y1), area.y, area.y + area.h - 1);
    if (!across || !down) {
        return std::nullopt;
    }
    return Backdrop{colour, SDL_Rect{across->first, down->first, across->last - across->first + 1,
                                     down->last - down->first + 1}};
}

std::vector<SDL_Rect> outsideOf(const SDL_Rect& area, int width, int height) {
    const int left = std::clamp(area.x, 0, width);
    const int right = std::clamp(area.x + area.w, left, width);
    const int top = std::clamp(area.y, 0, height);
    const int bottom = std::clamp(area.y + area.h, top, height);
    const SDL_Rect parts[] = {
        {0, 0, width, top},                         // above
        {0, bottom, width, height - bottom},        // below
        {0, top, left, bottom - top},               // left
        {right, top, width - right, bottom - top},  // right
    };
    std::vector<SDL_Rect> outside;
    for (const SDL_Rect& part : parts) {
        if (part.w > 0 && part.h > 0) {
            outside.push_back(part);
        }
    }
    return outside;
}

}  // namespace engine
