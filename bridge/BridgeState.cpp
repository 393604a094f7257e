#include "bridge/BridgeState.h"

#include "bridge/Utf8Cut.h"

namespace bridge {

BridgeState& bridgeState() {
    static BridgeState state;
    return state;
}

void storePackageName(std::string_view name) {
    bridgeState().packageName = cutUtf8(name, kPackageNameMaxBytes);
}

}  // namespace bridge
