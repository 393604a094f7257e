// The game's application object: what the game does when the engine has
// finished launching (view, resource search, archive, design size, frame
// rate, fixed-step updates, the splash scene) and when the app goes to the
// background and comes back.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/platform/Application.h"

// The design size for a screen of `pixels`: at least 640 x 1136 design units
// with the screen's aspect ratio. Wider screens keep the height 1136, taller
// ones the width 640.
engine::Size DesignSizeFor(engine::Size pixels);

class AppDelegate final : public engine::Application {
  public:
    AppDelegate() = default;
    // The game forgets its process-wide state (ProcessState.h): the next
    // application object starts as in a new process.
    ~AppDelegate() override;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    bool launchFinished() override;
    void enteredBackground() override;
    void enteringForeground() override;
};

// Makes the bridge's entry create an AppDelegate.
void RegisterAppDelegate();
