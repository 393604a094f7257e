#include "tests/monkey/GameLife.h"

#include <pexiro/BuildSettings.h>

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/DebugLog.h"
#include "bridge/HostCall.h"
#include "bridge/NativeExports.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"
#include "host/desktop/app/ResourceLoader.h"
#include "screens/AppDelegate.h"
#include "screens/StartLayer.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"

namespace monkey {
namespace {

// What a new process starts without: the game's singletons hold their
// defaults, the globals point nowhere, the bridge keeps nothing.
void forgetTheLastProcess() {
    if (PlayerInfo* record = PlayerInfo::share()) {
        *record = PlayerInfo{};
    }
    delete g_pLocalizedString;
    g_pLocalizedString = nullptr;
    g_pStartLayer = nullptr;
    bridge::bridgeState() = {};
    engine::clearApplicationEndRequest();
}

void setUpPlatform(const std::string& resourceRoot, const std::string& dataFolder,
                   const LifeSettings& settings) {
    engine::Director::resetInstance();
    engine::FileUtils::resetInstance();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(resourceRoot);
    files.setWritablePath(dataFolder);
    engine::SettingsStore::resetInstance();
    engine::RenderResources::resetInstance();
    engine::RenderResources::instance().setLoader(desktop::resourceLoader());
    engine::setLanguageOverride(settings.language);
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::View::resetInstance();
    engine::View::setScreenSize(
        {static_cast<float>(settings.pixels.width), static_cast<float>(settings.pixels.height)});
}

}  // namespace

GameLife::GameLife(const std::string& resourceRoot, const std::string& dataFolder,
                   const LifeSettings& settings)
    : settings_(settings) {
    forgetTheLastProcess();
    // The bridge's debug lines ("pexiro_app_init" at every start) are noise here.
    bridge::setDebugLogSink([](std::string_view, std::string_view) {});
    RegisterAppDelegate();
    setUpPlatform(resourceRoot, dataFolder, settings);

    display_ = desktop::Display::openOffscreen(settings.pixels, error_);
    if (!display_) {
        return;
    }
    desktop::DesktopActivityOptions hostOptions;
    hostOptions.adsAvailable = settings.adsAvailable;
    hostOptions.missingMethods = settings.missingHostMethods;
    hostOptions.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(hostOptions);
    bridge::setHost(activity_.get());
    bridge::setClock([] { return engine::Director::instance().nowSeconds(); });

    auto clock = std::make_unique<engine::VirtualClock>(settings.epochSeconds);
    clock_ = clock.get();
    engine::Director::instance().setClock(std::move(clock));
    session_ = std::make_unique<desktop::DesktopSession>(
        *display_, *activity_, static_cast<double>(settings.epochSeconds));

    pexiro_app_init();
    engine::Application* app = bridge::currentApplication();
    if (app == nullptr) {
        error_ = "the bridge's entry made no application";
        return;
    }
    bridge::HostString* packageName = activity_->newStringUtf(pexiro::settings::kPackageName);
    PEXIRO_HOST_NATIVE(onCreate)(activity_.get(), nullptr, packageName);
    activity_->releaseString(packageName);
    if (!app->launchFinished()) {
        error_ = "launchFinished failed";
        return;
    }
    session_->launched();
}

GameLife::~GameLife() {
    session_.reset();  // stops being the director's frame sink
    engine::Director::resetInstance();
    bridge::releaseApplication();
    bridge::setHost(nullptr);
    bridge::setClock({});
    activity_.reset();
    engine::View::resetInstance();
    engine::RenderResources::resetInstance();
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
    engine::setLanguageOverride({});
    display_.reset();
    forgetTheLastProcess();
}

const char* GameLife::rendererName() const {
    if (!display_) {
        return "none";
    }
    return display_->renderer().kind() == engine::RendererKind::Accelerated ? "GL" : "software";
}

std::int64_t GameLife::wallSeconds() const {
    return clock_ != nullptr ? clock_->epochSeconds() : settings_.epochSeconds;
}

}  // namespace monkey
