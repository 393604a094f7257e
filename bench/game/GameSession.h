// The whole game in this process, started the way the desktop program starts
// it headless: files on the built resource root with a scratch writable
// folder, silent audio, English, the desktop host activity behind the bridge,
// then the bridge's entry, the host's onCreate and launchFinished (view,
// search paths, archive, design size, 60 fps fixed step, the splash scene).
// Time runs on a virtual clock, one frame interval per frame.
//
// Until a benchmark sets its renderer as the director's frame sink, frames go
// to a sink that only counts them, so getting to a screen costs only update
// steps and settle() can tell when the screen is at rest.
// One session at a time: the engine's and the game's singletons are shared.
#pragma once

#include <memory>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "tests/engine/platform/TempDir.h"

class InitWorld;
class StartLayer;

namespace bench {

// 640 x 1136 pixels give exactly the 640 x 1136 design units every layout is drawn for.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 1136;

class GameSession {
  public:
    // Platform set-up only; launch() starts the game.
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The bridge's entry, onCreate and launchFinished; false when the game
    // could not start. The splash scene runs afterwards (not yet stepped).
    bool launch();

    static engine::Director& director() { return engine::Director::instance(); }
    void runFrames(int frames);
    // Frames for `seconds` of clock time.
    void runSeconds(double seconds);
    // Frames until a whole second passes in which nothing changed on screen
    // (at most `limit` seconds); false when the screen never came to rest.
    bool settle(double limit = 20.0);

    // A touch begins at `at`, one frame, it ends there, one frame (as a
    // script's tap does).
    void tap(engine::Vec2 at);
    // Taps the centre of the node's box; false for a null node.
    bool tapNode(const engine::Node* node);

    // The splash layer while the splash runs, else null.
    static InitWorld* splash();
    // The main layer once the main scene runs, else null.
    static StartLayer* startLayer();

  private:
    class FrameCounter final : public engine::FrameSink {
      public:
        void drawFrame(const engine::DrawList&) override { ++frames; }
        long frames = 0;
    };

    pexiro::testing::TempDir data_;
    FrameCounter counter_;
    std::unique_ptr<desktop::DesktopActivity> activity_;
};

}  // namespace bench
