// The game on a browser page: the desktop program's run and session, drawn
// into the page's canvas, one session frame per animation frame.
//
// The page (pexiro.html) calls in through the pexiro_page_* functions below:
// the first tap or click (sound may start), the browser's back button, the
// page hidden and shown (the game's background and foreground), and, for
// tests and the budgets, the state dump and design points on the page.
// The writable folder is /data, kept in IndexedDB by the page's store.js:
// every atomic save is followed by a copy to IndexedDB.
#pragma once

namespace web {

// Starts the game on the page; 0 when it runs, else the desktop program's
// exit code for a start that failed (the reason is on the console).
int startOnPage();

}  // namespace web

extern "C" {
void pexiro_page_gesture();
void pexiro_page_back();
void pexiro_page_visibility(int hidden);
// The stand-in's rewarded video, showing or new, completes now (as the
// desktop's "host reward" command).
void pexiro_page_reward();
// The next frame is drawn even when nothing changed (the budgets' frames).
void pexiro_page_redraw();
// The state dump as JSON, valid until the next call.
const char* pexiro_page_state();
// Where design point (x, y) is on the page, as "[x, y]" in CSS pixels of the
// canvas; valid until the next call.
const char* pexiro_page_point(float x, float y);
}
