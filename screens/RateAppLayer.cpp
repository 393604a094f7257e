#include "screens/RateAppLayer.h"

#include <cstdint>
#include <limits>
#include <string>

#include "bridge/ObjCalls.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Label.h"
#include "screens/Tags.h"
#include "services/LocalizedString.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr const char* kStar = "star.png";
constexpr const char* kStoreLink = "market://details?id=";
constexpr const char* kClick = "click.mp3";

std::int64_t Now() {
    return engine::Director::instance().nowSeconds();
}

const char* Text(const char* key) {
    const LocalizedString* strings = LocalizedString::Share();
    return strings != nullptr ? strings->GetString(key) : key;
}

engine::RefPtr<engine::Label> CentredText(const char* key, float size, int x, int y) {
    engine::RefPtr<engine::Label> label =
        engine::Label::create(Text(key), theme::kFontFile, size, 0.f, engine::TextAlign::Center);
    label->setPosition(static_cast<float>(x), static_cast<float>(y));
    return label;
}

// Where the prompt's rows go, from the window size; every step to an integer
// truncates toward zero.
struct PromptLayout {
    int cx;
    int titleY;
    int msg1Y;
    int starY;
    int msg2Y;
};

PromptLayout LayoutFor(engine::Size window) {
    const float w = window.width;
    const float h = window.height;
    const int a = static_cast<int>(h * 0.5f - (h - 1136.f) * 0.25f);
    const int b = static_cast<int>(static_cast<float>(a) - ((h - 1136.f) * 0.25f + 220.f));
    const int step = (a - 50 - b) / 4;
    PromptLayout layout{};
    layout.cx = static_cast<int>(w * 0.5f);
    layout.titleY = static_cast<int>(static_cast<float>(a / 2) + (h * 0.5f - 440.f) - 50.f);
    layout.msg1Y = layout.titleY - step;
    layout.starY = layout.msg1Y - step;
    layout.msg2Y = layout.starY - step;
    return layout;
}

}  // namespace

engine::RefPtr<RateAppLayer> RateAppLayer::create() {
    engine::RefPtr<RateAppLayer> layer = engine::make<RateAppLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool RateAppLayer::init() {
    scheduleOnce([this] { CheckRateApp(); }, kCheckDelay);
    return true;
}

void RateAppLayer::CheckRateApp() {
    const std::int64_t scheduled = engine::SettingsStore::instance().getInteger(kRateTimeKey, 0);
    if (scheduled <= 0) {
        ScheduleIn(kFirstDelay);
        RemoveLayer();
        return;
    }
    if (Now() < scheduled) {
        RemoveLayer();
        return;
    }
    ShowPrompt();
}

void RateAppLayer::ShowPrompt() {
    engine::RefPtr<CCAlert> prompt =
        CCAlert::create("", kPromptTag, this, AlertYesNo, AlertTextAlign::Left);
    addChild(prompt, 0, kPromptTag);
    engine::Node* group = prompt->childByTag(CCAlert::kButtonGroupTag);
    if (group == nullptr) {
        return;
    }

    const PromptLayout at = LayoutFor(engine::Director::instance().designSize());
    group->addChild(CentredText("dlg_rateAppTitle", 38.f, at.cx, at.titleY));
    group->addChild(CentredText("dlg_rateAppMsg1", 30.f, at.cx, at.msg1Y));
    for (int i = -2; i <= 2; ++i) {
        if (engine::RefPtr<engine::Sprite> star = CreateSpriteA(kStar, true)) {
            star->setScale(0.6f);
            star->setPosition(static_cast<float>(at.cx + 70 * i), static_cast<float>(at.starY));
            group->addChild(star);
        }
    }
    // An invisible 350 x 70 button over the stars.
    engine::RefPtr<engine::MenuItem> stars =
        engine::MenuItem::create(CreateSpriteA(kStar, true), CreateSpriteA(kStar, true), nullptr,
                                 [this](engine::Node* sender) { menuCallbackStar(sender); });
    const engine::Size face = stars->contentSize();
    if (face.width > 0.f && face.height > 0.f) {
        stars->setScale(350.f / face.width, 70.f / face.height);
    }
    stars->setOpacity(0);
    stars->setPosition(static_cast<float>(at.cx), static_cast<float>(at.starY));
    group->addChild(stars);
    group->addChild(CentredText("dlg_rateAppMsg2", 32.f, at.cx, at.msg2Y));
}

void RateAppLayer::menuCallbackStar(engine::Node* /*sender*/) {
    auto* prompt = dynamic_cast<CCAlert*>(childByTag(kPromptTag));
    if (prompt == nullptr) {
        PlayEffect(kClick);  // the stars of a prompt already answered, sliding away
        return;
    }
    engine::Node* group = prompt->childByTag(CCAlert::kButtonGroupTag);
    engine::Node* confirm =
        group != nullptr ? group->childByTag(tags::AlertButtons::kOkTag) : nullptr;
    if (confirm != nullptr) {
        prompt->alertFunc(confirm);  // its answer clicks
    }
}

void RateAppLayer::onAlertOk(CCAlert* alert) {
    PlayEffect(kClick);
    if (alert == nullptr) {
        return;
    }
    if (alert->tag() == kPromptTag) {
        addChild(
            CCAlert::create(Text("dlg_thanks"), kThanksTag, this, AlertOk, AlertTextAlign::Left), 0,
            kThanksTag);
        ObjCalls::OpenURL(kStoreLink + ObjCalls::GetPackageName());
    } else if (alert->tag() == kThanksTag) {
        ScheduleIn(kRatedDelay);
        RemoveLayer();
    }
}

void RateAppLayer::onAlertCancel(CCAlert* alert) {
    PlayEffect(kClick);
    if (alert != nullptr && alert->tag() == kPromptTag) {
        ScheduleIn(kPostponeDelay);
        RemoveLayer();
    }
}

void RateAppLayer::ScheduleIn(std::int64_t delay) {
    const std::int64_t now = Now();
    if (now > std::numeric_limits<std::int64_t>::max() - delay) {
        return;
    }
    const std::int64_t when = now + delay;
    if (when > 0) {
        engine::SettingsStore::instance().setInteger(kRateTimeKey, when);
    }
}

void RateAppLayer::RemoveLayer() {
    runAction(engine::Sequence::create({
        engine::FadeOut::create(kFadeOut),
        engine::CallFunc::create([](engine::Node* layer) { layer->removeFromParent(true); }),
    }));
}
