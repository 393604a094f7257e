#include "tests/host/app/TestApplication.h"

#include <pexiro/BuildSettings.h>

#include <algorithm>  // std::min for the achievement value
#include <string>

#include "bridge/ObjCalls.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/View.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace testapp {
namespace {

constexpr const char* kFont = "font/Dosis-Bold.ttf";

void countUp(const std::string& key) {
    engine::SettingsStore& settings = engine::SettingsStore::instance();
    settings.setInteger(key, settings.getInteger(key) + 1);
}

class TestLayer final : public engine::Layer {
  public:
    TestLayer() {
        const engine::Size window = engine::Director::instance().designSize();
        addChild(engine::LayerColor::create({30, 60, 90, 255}), 0, 1);

        label_ = engine::Label::create("taps: 0", kFont, 48.f);
        label_->setPosition(window.width / 2.f, window.height - 120.f);
        addChild(label_, 1, kLabelTag);

        if (auto sprite = engine::Sprite::create("Data/badge.png")) {
            sprite->setPosition(window.width / 2.f, window.height - 300.f);
            sprite->setScale(2.f);
            sprite->setRotation(30.f);
            sprite->setOpacity(220);
            addChild(sprite, 1, kSpriteTag);
        }

        auto menu = engine::Menu::create();
        addChild(menu, 2, kMenuTag);
        const float cx = window.width / 2.f;
        addButton(*menu, kCountButton, "count", {cx, 560.f}, {200, 80, 80}, [this] { onCount(); });
        addButton(*menu, kAdButton, "ad", {cx - 160.f, 400.f}, {80, 160, 80},
                  [] { ObjCalls::ADS_ShowInterstitial(0); });
        addButton(*menu, kRewardButton, "reward", {cx + 160.f, 400.f}, {80, 80, 180}, [this] {
            waitingForReward_ = true;
            ObjCalls::ADS_ShowReward();
        });
        addButton(*menu, kAchievementsButton, "achievements", {cx, 260.f}, {150, 110, 40}, [this] {
            ObjCalls::ReportAchievement(std::min(100, taps_ * 10),
                                        pexiro::settings::kAchievementStage[0]);
            ObjCalls::ShowAchievement();
        });
        engine::MenuItem* disabled =
            addButton(*menu, kDisabledButton, "disabled", {cx, 120.f}, {200, 200, 200}, [] {});
        disabled->setDisabledColor({90, 90, 90});
        disabled->setEnabled(false);

        addPuck();
        addKeyCounter();
        setKeyboardEnabled(true);
        scheduleUpdate();
    }

    const char* className() const override { return "TestLayer"; }

    // The third back key ends the application.
    void onKeyReleased(int keyCode) override {
        if (keyCode == engine::kKeyBack) {
            countUp("back_keys");
            setUserValue(userValue() + 1);
            if (userValue() == kBackKeysToEnd) {
                engine::requestApplicationEnd();
            }
        }
    }

    // Polls for a finished rewarded video, as the game does, but only while
    // one was asked for, to keep the host's call log short.
    void update(float) override {
        if (waitingForReward_ && ObjCalls::ADS_GetRewardStatus() == 1) {
            waitingForReward_ = false;
            countUp("rewards");
        }
    }

  private:
    static constexpr int kBackKeysToEnd = 3;

    // Uses every key command, and counts it under "pressed_COMMAND".
    void addKeyCounter() {
        auto listener = engine::KeyListener::create();
        listener->onKeyPressed = [](int command) {
            countUp("pressed_" + std::to_string(command));
            return true;
        };
        addKeyListener(listener);
    }

    // A square that follows a finger dragging it; its user value counts the moves.
    void addPuck() {
        auto puck = engine::LayerColor::create({230, 230, 90, 255}, {80.f, 80.f});
        puck->setPosition(40.f, 680.f);
        auto listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        engine::Node* node = puck.get();
        listener->onTouchBegan = [node](const engine::Touch& touch) {
            return node->worldBoundingBox().contains(touch.location);
        };
        listener->onTouchMoved = [node](const engine::Touch& touch) {
            node->setPosition(node->position() + (touch.location - touch.previousLocation));
            node->setUserValue(node->userValue() + 1);
        };
        puck->addTouchListener(listener);
        addChild(puck, 3, kPuckTag);
    }

    engine::MenuItem* addButton(engine::Menu& menu, int tag, const char* caption, engine::Vec2 at,
                                engine::Color3B color, std::function<void()> action) {
        auto face = engine::LayerColor::create({color.r, color.g, color.b, 255}, {240.f, 100.f});
        face->setCascadeColorEnabled(false);  // white captions on the coloured face
        auto text = engine::Label::create(caption, kFont, 36.f);
        text->setPosition(120.f, 50.f);
        face->addChild(text);
        auto item = engine::MenuItem::create(face, [action](engine::Node*) { action(); });
        item->setPosition(at);
        menu.addChild(item, 0, tag);
        return item.get();
    }

    void onCount() {
        ++taps_;
        countUp("taps");
        label_->setText("taps: " + std::to_string(taps_));
    }

    engine::RefPtr<engine::Label> label_;
    int taps_ = 0;
    bool waitingForReward_ = false;
};

}  // namespace

engine::Size designSizeFor(engine::Size screen) {
    const float t = screen.width * 1136.f / screen.height;
    if (t < 640.f) {
        return {640.f, screen.height * 640.f / screen.width};
    }
    return {t, 1136.f};
}

bool TestApplication::launchFinished() {
    if (engine::View::current() == nullptr) {
        engine::View::create(std::string(pexiro::settings::kGameTitle) + " test");
    }
    engine::Director& director = engine::Director::instance();
    director.setDesignSize(designSizeFor(engine::View::current()->frameSize()));
    director.setFrameInterval(1.0 / 60.0);
    director.setFixedStep(true);
    auto scene = engine::Scene::create();
    scene->addChild(engine::make<TestLayer>());
    director.runWithScene(scene);
    return true;
}

void TestApplication::enteredBackground() {
    engine::Director::instance().pause();
    countUp("background_calls");
}

void TestApplication::enteringForeground() {
    engine::Director::instance().resume();
    countUp("foreground_calls");
}

}  // namespace testapp
