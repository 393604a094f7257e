#include "bridge/NativeMethods.h"

#include <string>

#include "bridge/BridgeState.h"

namespace bridge {

void receivePackageName(HostInterface* env, const HostString* packageName) {
    const std::string name = env != nullptr ? env->stringUtf8(packageName) : std::string();
    storePackageName(name);
}

HostString* hostText(HostInterface* env, const char* text) {
    return env != nullptr ? env->newStringUtf(text) : nullptr;
}

}  // namespace bridge
