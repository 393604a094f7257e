// The application object's background and foreground calls, passed on once
// per change: a second call of the same kind in a row does nothing, as on a
// phone, whichever way the change was reported (SDL's application events,
// a hidden window, a script).
#pragma once

namespace module_loop {

class AppLifecycle {
  public:
    void background();
    void foreground();

  private:
    bool inBackground_ = false;
};

}  // namespace module_loop
