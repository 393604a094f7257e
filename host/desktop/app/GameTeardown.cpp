#include "host/desktop/app/GameTeardown.h"

#include "bridge/ProcessState.h"
#include "engine/ProcessState.h"
#include "engine/core/Director.h"

namespace desktop {

void stopGame() {
    engine::Director::resetInstance();
    bridge::forgetProcessState();
    engine::forgetProcessState();
}

}  // namespace desktop
