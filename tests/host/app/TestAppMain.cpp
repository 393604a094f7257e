// pexiro-testapp: the desktop host running the small test application.
#include <memory>

#include "bridge/AppEntry.h"
#include "host/desktop/app/DesktopHost.h"
#include "tests/host/app/TestApplication.h"

int main(int argc, char** argv) {
    bridge::setApplicationFactory([] { return std::make_shared<testapp::TestApplication>(); });
    return desktop::runDesktopHost(argc, argv);
}
