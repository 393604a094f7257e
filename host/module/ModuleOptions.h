// What a host hands the module when it sets a run up (the arguments of
// nativeSetUp, or of SDL_main on a phone):
//
//   --resources DIR   the resource root; default "", which SDL's file
//                     streams read as the app package's assets on a phone
//                     and as the working folder elsewhere
//   --data DIR        the writable folder for the progress file and the
//                     settings store; default SDL's preference folder of
//                     the game (the app's private storage on a phone)
//   --language CODE   overrides the system's languages (en, zh-Hans, zh-Hant)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace module_loop {

struct ModuleOptions {
    std::string resourceRoot;
    std::optional<std::string> dataFolder;
    std::string language;  // empty: the system's
};

struct ParsedModuleOptions {
    std::optional<ModuleOptions> options;  // nothing: `error` says why
    std::string error;
};

ParsedModuleOptions parseModuleOptions(const std::vector<std::string>& args);

}  // namespace module_loop
