#include "host/module/AppLifecycle.h"

#include "bridge/AppEntry.h"
#include "engine/platform/Application.h"

namespace module_loop {

void AppLifecycle::background() {
    if (inBackground_) {
        return;
    }
    inBackground_ = true;
    if (engine::Application* app = bridge::currentApplication()) {
        app->enteredBackground();
    }
}

void AppLifecycle::foreground() {
    if (!inBackground_) {
        return;
    }
    inBackground_ = false;
    if (engine::Application* app = bridge::currentApplication()) {
        app->enteringForeground();
    }
}

}  // namespace module_loop
