#include "bridge/ProcessState.h"

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/DebugLog.h"

namespace bridge {

void forgetProcessState() {
    releaseApplication();
    bridgeState() = {};
    setClock({});
    setDebugLogSink({});
}

}  // namespace bridge
