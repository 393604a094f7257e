#include "host/module/GameLaunch.h"

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/HostCall.h"
#include "bridge/NativeMethods.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderResources.h"
#include "host/module/ResourceLoader.h"

namespace module_loop {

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

void countBridgeTimeOnDirectorClock() {
    bridge::setClock([] { return engine::Director::instance().nowSeconds(); });
}

void attachHost(bridge::HostInterface& host) {
    bridge::setHost(&host);
    countBridgeTimeOnDirectorClock();
}

void createHostActivity(std::string_view packageName) {
    bridge::nativeOnCreate(packageName);
}

std::string launchApplication() {
    engine::Application* app = bridge::currentApplication();
    if (app == nullptr) {
        return "no application object: the program registers none with the bridge";
    }
    return app->launchFinished() ? std::string() : "the game could not start";
}

std::string launchApplicationAgain() {
    if (bridge::currentApplication() == nullptr) {
        pexiro_app_init();
    }
    return launchApplication();
}

std::string startGame(std::string_view packageName) {
    pexiro_app_init();
    if (bridge::currentApplication() != nullptr) {
        createHostActivity(packageName);
    }
    return launchApplication();
}

}  // namespace module_loop
