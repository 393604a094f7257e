#include "host/desktop/app/FrameComposer.h"

namespace desktop {

FrameComposer::FrameComposer(engine::Renderer& renderer, OverlayPainter& painter,
                             const StandInHost& activity, Rasterise when)
    : renderer_(renderer), painter_(painter), activity_(activity), when_(when) {}

void FrameComposer::drawFrame(const engine::DrawList& scene) {
    scene_ = scene;  // copy-assignment keeps the list's storage from frame to frame
    redraw();
}

void FrameComposer::refreshOverlay() {
    if (!sameLook(activity_.overlayView(), shown_)) {
        redraw();
    }
}

void FrameComposer::redraw() {
    shown_ = activity_.overlayView();
    // The overlay is painted into this copy, so scene_ stays free of it and an old countdown never
    // lingers beneath the new one.
    frame_ = scene_;
    painter_.paint(shown_, renderer_.designSize(), frame_);
    composed_ = true;
    pending_ = true;
    if (when_ == Rasterise::EveryFrame) {
        flush();
    }
}

void FrameComposer::flush() {
    if (pending_) {
        renderer_.drawFrame(frame_);
        pending_ = false;
    }
}

}  // namespace desktop
