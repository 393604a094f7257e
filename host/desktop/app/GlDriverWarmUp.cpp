#include "host/desktop/app/GlDriverWarmUp.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <cstdlib>  // std::getenv
#include <cstring>  // std::strcmp
#include <system_error>
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__

GlDriverWarmUp::GlDriverWarmUp() = default;
GlDriverWarmUp::~GlDriverWarmUp() = default;
void GlDriverWarmUp::finish() {}

#else

namespace {

// Xlib's and GLX's functions are looked up, not linked: the program needs
// neither library when it draws in software or runs headless.
using OpenDisplay = void* (*)(const char*);
using DefaultScreen = int (*)(void*);
using InitThreads = int (*)();
using QueryExtensions = const char* (*)(void*, int);

// SDL picks X11 where a DISPLAY is set, unless told to use another driver.
bool onXDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return display != nullptr && *display != '\0' &&
           (driver == nullptr || std::strcmp(driver, "x11") == 0);
}

template <typename Function>
Function lookUp(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

GlDriverWarmUp::GlDriverWarmUp() {
    if (!onXDisplay()) {
        return;
    }
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);  // kept: SDL uses it too
    if (xlib == nullptr) {
        return;
    }
    const auto initThreads = lookUp<InitThreads>(xlib, "XInitThreads");
    const auto openDisplay = lookUp<OpenDisplay>(xlib, "XOpenDisplay");
    const auto defaultScreen = lookUp<DefaultScreen>(xlib, "XDefaultScreen");
    closeDisplay_ = lookUp<CloseDisplay>(xlib, "XCloseDisplay");
    if (initThreads == nullptr || openDisplay == nullptr || defaultScreen == nullptr ||
        closeDisplay_ == nullptr || initThreads() == 0) {
        return;  // two threads may use Xlib only once it locks for them
    }
    try {
        worker_ = std::thread([this, openDisplay, defaultScreen] {
            void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);  // SDL's choice too
            const auto query =
                gl != nullptr ? lookUp<QueryExtensions>(gl, "glXQueryExtensionsString") : nullptr;
            void* display = query != nullptr ? openDisplay(nullptr) : nullptr;
            if (display != nullptr) {
                query(display, defaultScreen(display));  // sets the driver up for this display
                display_ = display;
            }
        });
    } catch (const std::system_error&) {
        // No worker: SDL loads the driver itself, as it would anyway.
    }
}

GlDriverWarmUp::~GlDriverWarmUp() {
    finish();
}

void GlDriverWarmUp::finish() {
    if (!worker_.joinable()) {
        return;
    }
    worker_.join();
    if (display_ != nullptr) {
        closeDisplay_(display_);
        display_ = nullptr;
    }
}

#endif

}  // namespace desktop
