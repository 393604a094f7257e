#include "host/desktop/app/GameLaunch.h"

#include <pexiro/BuildSettings.h>

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/HostCall.h"
#include "bridge/NativeExports.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderResources.h"
#include "host/desktop/app/ResourceLoader.h"

namespace desktop {

void setUpPlatform(const PlatformSetUp& setUp) {
    engine::FileUtils::resetInstance();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(setUp.resourceRoot);
    files.setWritablePath(setUp.writableFolder);
    engine::SettingsStore::resetInstance();
    engine::RenderResources::resetInstance();
    engine::RenderResources::instance().setLoader(resourceLoader());
    engine::setLanguageOverride(setUp.language);
    engine::AudioEngine::resetInstance(setUp.audio);
}

void attachHost(DesktopActivity& activity) {
    bridge::setHost(&activity);
    bridge::setClock([] { return engine::Director::instance().nowSeconds(); });
}

void createHostActivity(DesktopActivity& activity) {
    bridge::HostString* packageName = activity.newStringUtf(pexiro::settings::kPackageName);
    PEXIRO_HOST_NATIVE(onCreate)(&activity, nullptr, packageName);
    activity.releaseString(packageName);
}

std::string startGame(DesktopActivity& activity) {
    pexiro_app_init();
    engine::Application* app = bridge::currentApplication();
    if (app == nullptr) {
        return "no application object: the program registers none with the bridge";
    }
    createHostActivity(activity);
    if (!app->launchFinished()) {
        return "the game could not start";
    }
    return {};
}

}  // namespace desktop
