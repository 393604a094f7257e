#include "host/module/GameTeardown.h"

#include "bridge/ProcessState.h"
#include "engine/ProcessState.h"
#include "engine/core/Director.h"

namespace module_loop {

void stopGame() {
    engine::Director::resetInstance();
    bridge::forgetProcessState();
    engine::forgetProcessState();
}

}  // namespace module_loop
