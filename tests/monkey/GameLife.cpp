#include "tests/monkey/GameLife.h"

#include <filesystem>  // the screenshot path

#include "bridge/DebugLog.h"
#include "bridge/HostCall.h"
#include "engine/core/Director.h"
#include "engine/platform/View.h"
#include "host/module/GameLaunch.h"
#include "host/module/GameTeardown.h"
#include "screens/AppDelegate.h"
#include "screens/ProcessState.h"

namespace monkey {
namespace {

void setUpPlatform(const std::string& resourceRoot, const std::string& dataFolder,
                   const LifeSettings& settings) {
    module_loop::setUpPlatform({resourceRoot, dataFolder, settings.language});
    engine::View::resetInstance();
    engine::View::setScreenSize(
        {static_cast<float>(settings.pixels.width), static_cast<float>(settings.pixels.height)});
}

}  // namespace

GameLife::GameLife(const std::string& resourceRoot, const std::string& dataFolder,
                   const LifeSettings& settings)
    : settings_(settings),
      screenshotPath_((std::filesystem::path(dataFolder) / "monkey-screen.png").string()) {
    // The bridge's debug lines ("pexiro_app_init" at every start) are noise here.
    bridge::setDebugLogSink([](std::string_view, std::string_view) {});
    RegisterAppDelegate();
    setUpPlatform(resourceRoot, dataFolder, settings);

    display_ = desktop::Display::openOffscreen(settings.pixels, error_,
                                               settings.drawnLikeHeadless
                                                   ? engine::RendererKind::Software
                                                   : engine::RendererKind::Accelerated);
    if (!display_) {
        return;
    }
    desktop::DesktopActivityOptions hostOptions;
    hostOptions.adsAvailable = settings.adsAvailable;
    hostOptions.missingMethods = settings.missingHostMethods;
    hostOptions.urlLog = nullptr;
    activity_ = std::make_unique<desktop::DesktopActivity>(hostOptions);
    module_loop::attachHost(*activity_);

    auto clock = std::make_unique<engine::VirtualClock>(settings.epochSeconds);
    clock_ = clock.get();
    engine::Director::instance().setClock(std::move(clock));
    session_ = std::make_unique<desktop::DesktopSession>(
        *display_, *activity_, static_cast<double>(settings.epochSeconds),
        settings.drawnLikeHeadless ? desktop::Rasterise::WhenRead : desktop::Rasterise::EveryFrame);

    error_ = module_loop::startGame();
    if (error_.empty()) {
        session_->launched();
    }
}

GameLife::~GameLife() {
    session_.reset();  // stops being the director's frame sink
    // Every layer forgets its state, as the process's end would; the game's
    // own goes with the application object, and here also when it never came.
    module_loop::stopGame();
    ForgetGameState();
    bridge::setHost(nullptr);
    activity_.reset();
    display_.reset();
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
