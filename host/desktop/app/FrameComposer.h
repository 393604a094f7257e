// What the renderer gets: the game's frame with the host's stand-in drawn
// over it. The director hands over a frame only when the game's picture
// changed; a stand-in that appears, counts down or closes draws the last game
// frame again with its new look, so the game is never asked to redraw.
#pragma once

#include "engine/core/DrawList.h"
#include "engine/render/Renderer.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/OverlayPainter.h"

namespace desktop {

class FrameComposer final : public engine::FrameSink {
  public:
    // None is owned; all must outlive the composer.
    FrameComposer(engine::Renderer& renderer, OverlayPainter& painter,
                  const DesktopActivity& activity);

    // engine::FrameSink: the director's frame.
    void drawFrame(const engine::DrawList& scene) override;
    // Draws again when the stand-in no longer looks as last drawn.
    void refreshOverlay();
    // Draws the last game frame again (nothing drawn yet: an empty one).
    void redraw();
    bool hasDrawn() const { return drawn_; }

  private:
    engine::Renderer& renderer_;
    OverlayPainter& painter_;
    const DesktopActivity& activity_;
    engine::DrawList scene_;  // the game's last frame
    engine::DrawList frame_;  // what was handed to the renderer
    OverlayView shown_;
    bool drawn_ = false;
};

}  // namespace desktop
