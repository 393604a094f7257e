// The game's application object as the host sees it: three lifecycle calls,
// and a flag through which the game asks the host to end the program.
#pragma once

namespace engine {

class Application {
  public:
    virtual ~Application() = default;

    // The engine is up; the game sets up its view and runs its first scene.
    // Returns false when the game cannot start.
    virtual bool launchFinished() = 0;
    // The app was sent to the background (minimised, hidden).
    virtual void enteredBackground() = 0;
    // The app is about to return to the foreground.
    virtual void enteringForeground() = 0;
};

// Asks the host to end the program after the current frame.
void requestApplicationEnd();
bool applicationEndRequested();
// Clears the request (a host that runs several sessions, tests).
void clearApplicationEndRequest();

}  // namespace engine
