#include "bench/game/GameSession.h"

#include <pexiro/BuildSettings.h>

#include <cmath>  // std::ceil for frames per simulated time

#include "bridge/AppEntry.h"
#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"
#include "bridge/NativeExports.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/RenderResources.h"
#include "screens/AppDelegate.h"
#include "screens/InitWorld.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"

namespace bench {
namespace {

// The virtual wall clock at simulated time zero (14 Nov 2023, 22:13:20 UTC).
constexpr std::int64_t kEpoch = 1'700'000'000;

template <class Layer>
Layer* sceneLayer() {
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return nullptr;
    }
    return dynamic_cast<Layer*>(scene->children().front().get());
}

}  // namespace

GameSession::GameSession() {
    engine::Director::resetInstance();
    engine::Director::instance().setClock(std::make_unique<engine::VirtualClock>(kEpoch));
    engine::Director::instance().setFrameSink(&counter_);
    engine::clearApplicationEndRequest();

    engine::FileUtils::resetInstance();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(PEXIRO_BENCH_RESOURCE_ROOT);
    files.setWritablePath(data_.path());
    engine::SettingsStore::resetInstance();
    engine::RenderResources::resetInstance();
    engine::RenderResources::instance().setLoader(
        [](const std::string& name) { return engine::FileUtils::instance().readBytes(name); });
    engine::setLanguageOverride("en");
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::View::resetInstance();
    engine::View::setScreenSize(
        {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    if (PlayerInfo* player = PlayerInfo::share()) {
        *player = PlayerInfo{};  // the record lives for the process; each session starts new
    }

    desktop::DesktopActivityOptions options;
    options.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(options);
    bridge::setHost(activity_.get());
    bridge::setClock([] { return engine::Director::instance().nowSeconds(); });
    bridge::bridgeState() = {};
}

GameSession::~GameSession() {
    engine::Director::resetInstance();
    bridge::releaseApplication();
    bridge::setHost(nullptr);
    bridge::setClock({});
    bridge::bridgeState() = {};
    engine::View::resetInstance();
    engine::RenderResources::resetInstance();
    engine::AudioEngine::resetInstance(engine::AudioOutput::Silent);
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
    engine::setLanguageOverride({});
    engine::clearApplicationEndRequest();
}

bool GameSession::launch() {
    RegisterAppDelegate();
    pexiro_app_init();
    engine::Application* app = bridge::currentApplication();
    if (app == nullptr) {
        return false;
    }
    bridge::HostString* packageName = activity_->newStringUtf(pexiro::settings::kPackageName);
    PEXIRO_HOST_NATIVE(onCreate)(activity_.get(), nullptr, packageName);
    activity_->releaseString(packageName);
    return app->launchFinished();
}

void GameSession::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        director().mainLoopOnce();
    }
}

void GameSession::runSeconds(double seconds) {
    runFrames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

bool GameSession::settle(double limit) {
    const int framesAtRest = 60;
    int quiet = 0;
    for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
        const long before = counter_.frames;
        runFrames(1);
        quiet = counter_.frames == before ? quiet + 1 : 0;
        if (quiet == framesAtRest) {
            return true;
        }
    }
    return false;
}

void GameSession::tap(engine::Vec2 at) {
    director().touchBegan(0, at);
    runFrames(1);
    director().touchEnded(0, at);
    runFrames(1);
}

bool GameSession::tapNode(const engine::Node* node) {
    if (node == nullptr) {
        return false;
    }
    const engine::Rect box = node->worldBoundingBox();
    tap({box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f});
    return true;
}

InitWorld* GameSession::splash() {
    return sceneLayer<InitWorld>();
}

StartLayer* GameSession::startLayer() {
    return sceneLayer<StartLayer>();
}

}  // namespace bench
