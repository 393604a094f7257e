#include "host/desktop/app/GameTeardown.h"

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"

namespace desktop {

void stopGame() {
    engine::Director::resetInstance();
    bridge::releaseApplication();
    bridge::setHost(nullptr);
    bridge::setClock({});
    engine::View::resetInstance();
    engine::RenderResources::resetInstance();
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::clearApplicationEndRequest();
}

void forgetProcessState() {
    bridge::bridgeState() = {};
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
    engine::setLanguageOverride({});
}

}  // namespace desktop
