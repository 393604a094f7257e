#include "screens/AppDelegate.h"

#include <pexiro/BuildSettings.h>

#include <cmath>  // std::fabs for the same-shape test
#include <memory>

#include "bridge/AppEntry.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/View.h"
#include "screens/InitWorld.h"
#include "screens/ProcessState.h"

namespace {

constexpr double kMinWidth = 640.0;
constexpr double kMinHeight = 1136.0;
// 9:16 screens are a hair taller than 640 x 1136 (t = 639 there); screens
// that close to the design's own shape get exactly the design size, which
// is what every layout is drawn for. The difference is under 3 design units.
constexpr double kSameShape = 0.005;

}  // namespace

engine::Size DesignSizeFor(engine::Size pixels) {
    if (!(pixels.width > 0.f) || !(pixels.height > 0.f)) {
        return {static_cast<float>(kMinWidth), static_cast<float>(kMinHeight)};
    }
    const double w = static_cast<double>(pixels.width);
    const double h = static_cast<double>(pixels.height);
    const double t = w * kMinHeight / h;
    if (std::fabs(t - kMinWidth) < kMinWidth * kSameShape) {
        return {static_cast<float>(kMinWidth), static_cast<float>(kMinHeight)};
    }
    if (t < kMinWidth) {
        return {static_cast<float>(kMinWidth), static_cast<float>(h * kMinWidth / w)};
    }
    return {static_cast<float>(t), static_cast<float>(kMinHeight)};
}

AppDelegate::~AppDelegate() {
    ForgetGameState();
}

bool AppDelegate::launchFinished() {
    if (engine::View::current() == nullptr) {
        engine::View::create(pexiro::settings::kGameTitle);
    }
    // The engine draws in 2D only; there is no other projection to choose.

    engine::FileUtils& files = engine::FileUtils::instance();
    files.addSearchPath("Data");
    files.setArchive("Resources.zip", pexiro::settings::kArchivePassword);

    engine::Director& director = engine::Director::instance();
    director.setDesignSize(DesignSizeFor(engine::View::current()->frameSize()));
    director.setFrameInterval(1.0 / 60.0);
    director.setFixedStep(true);

    engine::RefPtr<InitWorld> splash = InitWorld::create();
    if (!splash) {
        return false;
    }
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(splash);
    director.runWithScene(scene);
    return true;
}

void AppDelegate::enteredBackground() {
    engine::Director::instance().pause();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
}

void AppDelegate::enteringForeground() {
    engine::Director::instance().resume();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}

void RegisterAppDelegate() {
    bridge::setApplicationFactory([] { return std::make_shared<AppDelegate>(); });
}
