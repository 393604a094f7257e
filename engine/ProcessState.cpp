#include "engine/ProcessState.h"

#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"

namespace engine {

void forgetProcessState() {
    Director::resetInstance();
    View::resetInstance();
    RenderResources::resetInstance();
    AudioEngine::resetInstance(AudioOutput::Silent);
    SettingsStore::resetInstance();
    FileUtils::resetInstance();
    setLanguageOverride({});
    clearApplicationEndRequest();
}

}  // namespace engine
