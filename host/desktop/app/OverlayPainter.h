// Draws the desktop host's stand-ins (interstitial, rewarded video with its
// countdown, achievements list with their names, the note of a link's
// address) as quads over the game's frame. They belong
// to the host, not to the game: no nodes, nothing the game can find or touch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/render/TextRenderer.h"
#include "host/desktop/activity/StandInHost.h"

namespace desktop {

// True when both views look the same on screen.
bool sameLook(const OverlayView& a, const OverlayView& b);

class OverlayPainter {
  public:
    static constexpr const char* kFontName = "font/Dosis-Bold.ttf";

    // Fonts are read through `loader` (the game's file look-up).
    explicit OverlayPainter(engine::ByteLoader loader);

    // Appends the quads of `view` for a window of `window` design units;
    // nothing for OverlayKind::None. The texts they show stay alive until the
    // next call, so a composed frame can be drawn later.
    void paint(const OverlayView& view, engine::Size window, engine::DrawList& out);

  private:
    void fill(engine::Rect area, engine::Color4B color, engine::DrawList& out) const;
    // A line of text centred at `centre`, made smaller where it would be
    // wider than `maxWidth` (0: any width).
    void text(const std::string& line, int size, engine::Vec2 centre, engine::Color4B color,
              engine::DrawList& out, float maxWidth = 0.f);
    void paintInterstitial(engine::Size window, engine::DrawList& out);
    void paintReward(int secondsLeft, engine::Size window, engine::DrawList& out);
    void paintAchievements(const OverlayView& view, engine::Size window, engine::DrawList& out);
    void paintLinkNote(const std::string& address, bool opened, engine::Size window,
                       engine::DrawList& out);

    engine::TextRenderer texts_;
    std::vector<std::shared_ptr<const engine::RenderedText>> shownTexts_;
};

}  // namespace desktop
