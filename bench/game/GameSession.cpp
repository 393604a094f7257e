#include "bench/game/GameSession.h"

#include "bridge/BridgeState.h"
#include "engine/platform/Application.h"
#include "engine/platform/View.h"
#include "host/desktop/app/DirectorSteps.h"
#include "host/desktop/app/GameLaunch.h"
#include "host/desktop/app/GameTeardown.h"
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

    desktop::setUpPlatform({PEXIRO_BENCH_RESOURCE_ROOT, data_.path(), "en"});
    engine::View::resetInstance();
    engine::View::setScreenSize(
        {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});
    if (PlayerInfo* player = PlayerInfo::share()) {
        *player = PlayerInfo{};  // the record lives for the process; each session starts new
    }

    desktop::DesktopActivityOptions options;
    options.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(options);
    desktop::attachHost(*activity_);
    bridge::bridgeState() = {};
}

GameSession::~GameSession() {
    desktop::stopGame();
    desktop::forgetProcessState();
}

bool GameSession::launch() {
    RegisterAppDelegate();
    return desktop::startGame().empty();
}

void GameSession::runFrames(int frames) {
    desktop::runFrames(director(), frames);
}

void GameSession::runSeconds(double seconds) {
    desktop::runSeconds(director(), seconds);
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
    desktop::tap(director(), at);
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
