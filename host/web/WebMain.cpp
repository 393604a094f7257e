// pexiro in a browser page: the desktop host's session on the page's canvas
// (see PageHost.h). main returns once the game runs; the browser's animation
// frames drive it from then on.
#include "host/web/PageHost.h"
#include "screens/AppDelegate.h"

int main() {
    RegisterAppDelegate();
    return web::startOnPage();
}
