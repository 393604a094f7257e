// What the renderer gets: the game's frame with the host's stand-in drawn
// over it. The director hands over a frame only when the game's picture
// changed; a stand-in that appears, counts down or closes composes the last
// game frame again with its new look, so the game is never asked to redraw.
//
// In a window every composed frame is drawn at once. A headless run needs
// pixels only for screenshots, so it may compose frames without drawing them
// and draw the newest one when pixels are asked for (flush).
#pragma once

#include "engine/core/DrawList.h"
#include "engine/render/Renderer.h"
#include "host/desktop/activity/StandInHost.h"
#include "host/desktop/app/OverlayPainter.h"

namespace desktop {

enum class Rasterise { EveryFrame, WhenRead };

class FrameComposer final : public engine::FrameSink {
  public:
    // None is owned; all must outlive the composer.
    FrameComposer(engine::Renderer& renderer, OverlayPainter& painter, const StandInHost& activity,
                  Rasterise when = Rasterise::EveryFrame);

    // engine::FrameSink: the director's frame.
    void drawFrame(const engine::DrawList& scene) override;
    // Composes again when the stand-in no longer looks as last composed.
    void refreshOverlay();
    // Composes the last game frame again (nothing composed yet: an empty one).
    void redraw();
    // Draws the newest composed frame if the renderer does not show it yet.
    void flush();
    // A frame was composed (and, after flush, drawn).
    bool hasDrawn() const { return composed_; }

  private:
    engine::Renderer& renderer_;
    OverlayPainter& painter_;
    const StandInHost& activity_;
    Rasterise when_;
    engine::DrawList scene_;  // the game's last frame
    engine::DrawList frame_;  // the newest composed frame
    OverlayView shown_;
    bool composed_ = false;
    bool pending_ = false;  // frame_ is not drawn yet
};

}  // namespace desktop
