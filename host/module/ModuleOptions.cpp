#include "host/module/ModuleOptions.h"

#include <string_view>

namespace module_loop {

ParsedModuleOptions parseModuleOptions(const std::vector<std::string>& args) {
    ModuleOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag != "--resources" && flag != "--data" && flag != "--language") {
            return {std::nullopt, "unknown argument " + args[i]};
        }
        if (i + 1 >= args.size()) {
            return {std::nullopt, args[i] + " needs a value"};
        }
        const std::string& value = args[++i];
        if (flag == "--resources") {
            options.resourceRoot = value;
        } else if (flag == "--data") {
            if (value.empty()) {
                return {std::nullopt, "--data needs a folder"};
            }
            options.dataFolder = value;
        } else {
            options.language = value;
        }
    }
    return {options, {}};
}

}  // namespace module_loop
