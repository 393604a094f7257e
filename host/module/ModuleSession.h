// The game's loop in the module, as it runs on a phone: SDL's events (the
// first finger, the back key, keys and gamepads, the lifecycle, size
// changes), the natives
// handed over by the host's threads, then the director's frame, at the
// director's frame rate, until the game or the system ends the run.
#pragma once

#include "engine/core/Director.h"
#include "host/module/AppLifecycle.h"
#include "host/module/GameInput.h"
#include "host/module/ModuleDisplay.h"

namespace module_loop {

class ModuleSession final : public GameInput::Receiver {
  public:
    // The display's renderer becomes the director's frame sink until the
    // session is destroyed.
    explicit ModuleSession(ModuleDisplay& display);
    ~ModuleSession() override;
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    // Frames until the run ends. When the game itself ended the run (the
    // exit alert), the host is told so it can finish its activity.
    void run();

    // GameInput::Receiver
    void touchBegan(engine::Vec2 location) override;
    void touchMoved(engine::Vec2 location) override;
    void touchEnded(engine::Vec2 location) override;
    void keyBack() override;
    void keyPressed(int command) override;
    void background() override;
    void foreground() override;
    void quit() override;

  private:
    // The only touch id: the first finger, or the mouse.
    static constexpr int kTouch = 0;

    void runFrame();
    void handleEvents();
    bool ended() const;

    engine::Director& director_;
    ModuleDisplay& display_;
    GameInput input_{*this};
    AppLifecycle lifecycle_;
    bool mouseDown_ = false;
    bool audioPending_ = true;  // the device opens after the first frame
    bool endedByHost_ = false;  // the window closed or the system ended the app
};

}  // namespace module_loop
