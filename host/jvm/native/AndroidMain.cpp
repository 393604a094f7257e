// A phone's entry: SDL's Android activity loads the library and calls
// SDL_main on a thread of its own with the activity's arguments (the module's,
// host/module/ModuleOptions.h); it plays one run. SDL's activity delivers the
// lifecycle, touch and the back key itself. Built for Android only.
#include <string>
#include <vector>

#include "host/module/ModuleRun.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return module_loop::runModule(args);
}
