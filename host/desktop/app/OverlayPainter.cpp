#include "host/desktop/app/OverlayPainter.h"

#include <algorithm>  // std::min, std::max for the row height and text sizes
#include <utility>

#include "engine/core/QuadOps.h"
#include "host/desktop/app/AchievementNames.h"

namespace desktop {
namespace {

constexpr engine::Color4B kShade{10, 12, 18, 235};
constexpr engine::Color4B kPanel{238, 240, 244, 255};
constexpr engine::Color4B kInk{40, 46, 56, 255};
constexpr engine::Color4B kLight{236, 238, 242, 255};
constexpr engine::Color4B kAccent{232, 168, 56, 255};

// The link note lies in the strip below the lowest buttons of every screen
// (the alerts' and the level list's start 140 units up), so that it hides
// none of them while it shows.
constexpr float kNoteBottom = 10.f;
constexpr float kNoteHeight = 92.f;

}  // namespace

bool sameLook(const OverlayView& a, const OverlayView& b) {
    return a.kind == b.kind && a.rewardSecondsLeft == b.rewardSecondsLeft &&
           a.achievements == b.achievements && a.linkNote == b.linkNote &&
           a.linkOpened == b.linkOpened;
}

OverlayPainter::OverlayPainter(engine::ByteLoader loader) : texts_(std::move(loader)) {}

void OverlayPainter::paint(const OverlayView& view, engine::Size window, engine::DrawList& out) {
    shownTexts_.clear();
    switch (view.kind) {
        case OverlayKind::Interstitial:
            paintInterstitial(window, out);
            break;
        case OverlayKind::Reward:
            paintReward(view.rewardSecondsLeft, window, out);
            break;
        case OverlayKind::Achievements:
            paintAchievements(view, window, out);
            break;
        case OverlayKind::None:
            break;
    }
    if (!view.linkNote.empty()) {
        paintLinkNote(view.linkNote, view.linkOpened, window, out);
    }
}

void OverlayPainter::fill(engine::Rect area, engine::Color4B color, engine::DrawList& out) const {
    out.add(engine::makeQuad(engine::AffineTransform::identity(), area, color));
}

void OverlayPainter::text(const std::string& line, int size, engine::Vec2 centre,
                          engine::Color4B color, engine::DrawList& out, float maxWidth) {
    engine::TextStyle style;
    style.fontName = kFontName;
    style.size = size;
    style.align = engine::TextAlign::Center;
    auto rendered = texts_.render(line, style);
    if (rendered && maxWidth > 0.f && rendered->size.width > maxWidth) {
        // Addresses have no spaces to break at: a smaller size makes it fit.
        style.size = std::max(
            1, static_cast<int>(static_cast<float>(size) * maxWidth / rendered->size.width));
        rendered = texts_.render(line, style);
    }
    if (!rendered || !rendered->picture) {
        return;
    }
    shownTexts_.push_back(rendered);
    const engine::Picture& picture = *rendered->picture;
    const auto w = static_cast<float>(picture.pixelWidth());
    const auto h = static_cast<float>(picture.pixelHeight());
    const engine::PixelRect& r = rendered->rect;
    const engine::Vec2 uv0{static_cast<float>(r.x) / w, static_cast<float>(r.y) / h};
    const engine::Vec2 uv1{static_cast<float>(r.x + r.width) / w,
                           static_cast<float>(r.y + r.height) / h};
    const engine::Size box = rendered->size;
    const engine::Rect local{centre.x - box.width / 2.f, centre.y - box.height / 2.f, box.width,
                             box.height};
    out.add(
        engine::makeQuad(engine::AffineTransform::identity(), local, color, &picture, uv0, uv1));
}

void OverlayPainter::paintInterstitial(engine::Size window, engine::DrawList& out) {
    const float w = window.width;
    const float h = window.height;
    fill({0.f, 0.f, w, h}, kShade, out);
    fill({w * 0.1f, h * 0.3f, w * 0.8f, h * 0.4f}, kPanel, out);
    text("Advertisement", 56, {w / 2.f, h * 0.56f}, kInk, out);
    text("desktop stand-in", 32, {w / 2.f, h * 0.47f}, kInk, out);
    text("a tap closes it after 1 s", 28, {w / 2.f, h * 0.36f}, kAccent, out);
}

void OverlayPainter::paintReward(int secondsLeft, engine::Size window, engine::DrawList& out) {
    const float w = window.width;
    const float h = window.height;
    fill({0.f, 0.f, w, h}, kShade, out);
    text("Rewarded video", 56, {w / 2.f, h * 0.62f}, kLight, out);
    text(std::to_string(secondsLeft), 160, {w / 2.f, h * 0.47f}, kAccent, out);
    text("desktop stand-in", 32, {w / 2.f, h * 0.34f}, kLight, out);
}

void OverlayPainter::paintAchievements(const OverlayView& view, engine::Size window,
                                       engine::DrawList& out) {
    const float w = window.width;
    const float h = window.height;
    fill({0.f, 0.f, w, h}, kShade, out);
    text("Achievements", 56, {w / 2.f, h * 0.86f}, kLight, out);
    if (view.achievements.empty()) {
        text("none reported yet", 32, {w / 2.f, h * 0.7f}, kLight, out);
    }
    const float top = h * 0.78f;
    const float row = std::min(56.f, top * 0.8f / static_cast<float>(view.achievements.size() + 1));
    float y = top;
    for (const auto& [id, value] : view.achievements) {
        text(achievementName(id) + "   " + std::to_string(value) + "%", 32, {w / 2.f, y}, kLight,
             out, w * 0.9f);
        y -= row;
    }
    text("tap to close", 28, {w / 2.f, h * 0.08f}, kAccent, out);
}

void OverlayPainter::paintLinkNote(const std::string& address, bool opened, engine::Size window,
                                   engine::DrawList& out) {
    const float w = window.width;
    fill({w * 0.04f, kNoteBottom, w * 0.92f, kNoteHeight}, kShade, out);
    text(opened ? "a link opened in the browser:" : "a link the desktop does not open:", 24,
         {w / 2.f, kNoteBottom + 64.f}, kAccent, out);
    text(address, 26, {w / 2.f, kNoteBottom + 28.f}, kLight, out, w * 0.88f);
}

}  // namespace desktop
