// The focus ring of the main layer's screens: which button the keys act on,
// and the outline that shows it. The ring appears with the first navigation
// key on the screen's default button, moves with the arrows (to the nearest
// button that way) and with Next / Previous (reading order, wrapping), and
// goes away at the first touch. While it is hidden the layer holds no ring
// node at all.
//
// The buttons keys may reach are those a tap could press now: the enabled
// items, at least partly inside the window, of enabled menus (a menu inside a
// disabled one, such as a level row on a page sliding away, counts as
// disabled), and while an alert is shown
// only that alert's answers (none while it slides away). The board and its
// palette take their keys themselves (GameSceneKeys.cpp).
#pragma once

#include <vector>

#include "engine/core/FocusRing.h"
#include "engine/core/MenuItem.h"

class StartLayer;

class ScreenFocus {
  public:
    explicit ScreenFocus(StartLayer& layer) : layer_(layer) {}

    // Arrows, Next and Previous: true when the key was used.
    bool navigate(int keyCode);
    // Taps the focused button, or the default one while the ring is hidden;
    // false when there is none.
    bool activate();
    // Removes the ring (a touch, or the board taking the keys).
    void hide();
    // Keeps the ring around its button as it slides or scrolls; a button
    // that can no longer be reached hands the ring to the screen's default.
    void follow();

    bool shown() const { return ring_ != nullptr; }
    engine::MenuItem* focused() const { return focused_.get(); }

    // An alert is shown (answered or not): what lies below takes no keys.
    static bool AlertShown(const StartLayer& layer);
    // The buttons keys may reach now, in draw order.
    static std::vector<engine::MenuItem*> Reachable(const StartLayer& layer);
    // The button the first navigation key lands on (null when nothing is
    // reachable): the play button on the main menu, the level the play
    // button leads to on the level screen, an alert's confirm button, resume
    // on the pause panel, the Easy row on the daily page, next on the
    // completion panel (another board after a board of the day) and on the
    // tutorial's panel, else the first button in reading order.
    static engine::MenuItem* DefaultOf(const StartLayer& layer,
                                       const std::vector<engine::MenuItem*>& reachable);

  private:
    // DefaultOf the screen in place, the level list scrolled to its level first.
    engine::MenuItem* defaultControl();
    bool reachable(const engine::MenuItem* item) const;
    void focus(engine::MenuItem* item);

    StartLayer& layer_;
    engine::RefPtr<engine::MenuItem> focused_;
    engine::RefPtr<engine::FocusRing> ring_;
};
