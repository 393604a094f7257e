#include "bench/game/GameSession.h"

#include "bridge/HostCall.h"
#include "engine/platform/View.h"
#include "host/desktop/app/DirectorSteps.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"
#include "screens/AppDelegate.h"
#include "screens/InitWorld.h"
#include "screens/ProcessState.h"
#include "screens/StartLayer.h"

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

// Each session starts as a new process would: the last one's destructor made
// every layer forget its state.
GameSession::GameSession() {
    engine::Director::instance().setClock(std::make_unique<engine::VirtualClock>(kEpoch));
    engine::Director::instance().setFrameSink(&counter_);

    module_loop::setUpPlatform({PEXIRO_BENCH_RESOURCE_ROOT, data_.path(), "en"});
    engine::View::resetInstance();
    engine::View::setScreenSize(
        {static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)});

    desktop::DesktopActivityOptions options;
    options.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(options);
    module_loop::attachHost(*activity_);
}

GameSession::~GameSession() {
    module_loop::stopGame();
    ForgetGameState();  // also when the game never started
    bridge::setHost(nullptr);
}

bool GameSession::launch() {
    RegisterAppDelegate();
    return module_loop::startGame().empty();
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
