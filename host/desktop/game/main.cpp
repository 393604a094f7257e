// pexiro: the game on the desktop, in a window or headless from a script.
// The bridge's entry creates the game's application; the desktop host does
// the rest (see host/desktop/app/DesktopHost.h and README.md).
#include "host/desktop/app/DesktopHost.h"
#include "screens/AppDelegate.h"

int main(int argc, char** argv) {
    RegisterAppDelegate();
    return desktop::runDesktopHost(argc, argv);
}
