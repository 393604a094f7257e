#include "host/desktop/app/GlDriverWarmUp.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <cstdlib>  // std::getenv
#include <cstring>  // std::strcmp
#include <system_error>
#include <thread>
#endif

namespace desktop {

#ifdef __EMSCRIPTEN__

void startGlDriverWarmUp() {}
void finishGlDriverWarmUp() {}

#else

namespace {

// Xlib's and GLX's functions are looked up, not linked: the program needs
// neither library when it draws in software or runs headless.
using OpenDisplay = void* (*)(const char*);
using CloseDisplay = int (*)(void*);
using DefaultScreen = int (*)(void*);
using InitThreads = int (*)();
using QueryExtensions = const char* (*)(void*, int);

struct WarmUp {
    std::thread worker;
    void* display = nullptr;  // the worker's connection, open until finished
    CloseDisplay closeDisplay = nullptr;

    // A run prepared but never started (a host that never calls its main
    // loop) still ends cleanly: the worker is waited for at exit.
    ~WarmUp() {
        if (worker.joinable()) {
            worker.join();
        }
    }
};

WarmUp& warmUp() {
    static WarmUp state;
    return state;
}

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

void startGlDriverWarmUp() {
    WarmUp& state = warmUp();
    if (state.worker.joinable() || !onXDisplay()) {
        return;
    }
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);  // kept: SDL uses it too
    if (xlib == nullptr) {
        return;
    }
    const auto initThreads = lookUp<InitThreads>(xlib, "XInitThreads");
    const auto openDisplay = lookUp<OpenDisplay>(xlib, "XOpenDisplay");
    const auto defaultScreen = lookUp<DefaultScreen>(xlib, "XDefaultScreen");
    state.closeDisplay = lookUp<CloseDisplay>(xlib, "XCloseDisplay");
    if (initThreads == nullptr || openDisplay == nullptr || defaultScreen == nullptr ||
        state.closeDisplay == nullptr || initThreads() == 0) {
        return;  // two threads may use Xlib only once it locks for them
    }
    try {
        state.worker = std::thread([&state, openDisplay, defaultScreen] {
            void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);  // SDL's choice too
            const auto query =
                gl != nullptr ? lookUp<QueryExtensions>(gl, "glXQueryExtensionsString") : nullptr;
            void* display = query != nullptr ? openDisplay(nullptr) : nullptr;
            if (display != nullptr) {
                query(display, defaultScreen(display));  // sets the driver up for this display
                state.display = display;
            }
        });
    } catch (const std::system_error&) {
        // No worker: SDL loads the driver itself, as it would anyway.
    }
}

void finishGlDriverWarmUp() {
    WarmUp& state = warmUp();
    if (!state.worker.joinable()) {
        return;
    }
    state.worker.join();
    if (state.display != nullptr) {
        state.closeDisplay(state.display);
        state.display = nullptr;
    }
}

#endif

}  // namespace desktop
