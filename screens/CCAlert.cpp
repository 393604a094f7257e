// The modal alert: a blue panel with the message and its buttons slides up
// from below in 0.3 s; a touch listener on the alert claims and swallows every
// touch that its own buttons (drawn above it) do not take. An answer is told
// to the delegate, then the panel slides down in 0.2 s and the alert removes
// itself. The buttons stay active during the slide-down.
#include "screens/CCAlert.h"

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/render/Label.h"
#include "screens/Tags.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

using tags::AlertButtons;

constexpr double kSlideDown = 0.2;

engine::RefPtr<engine::MenuItem> AnswerButton(CCAlert* alert, const char* picture, int tag,
                                              engine::Vec2 at) {
    engine::RefPtr<engine::MenuItem> item = engine::MenuItem::create(
        CreateButtonFace(picture), [alert](engine::Node* sender) { alert->alertFunc(sender); });
    item->setTag(tag);
    item->setPosition(at);
    return item;
}

}  // namespace

engine::RefPtr<CCAlert> CCAlert::create(
    const std::string& message, int tag, CCAlertDelegate* delegate, AlertType type,
    AlertTextAlign /*align: the message is always left-aligned*/) {
    engine::RefPtr<CCAlert> alert = engine::make<CCAlert>();
    alert->alertType = type;
    alert->delegate = delegate;
    alert->message = message;
    alert->setTag(tag);
    alert->setUserValue(tag);

    const engine::Size window = engine::Director::instance().designSize();
    const float w = window.width;
    const float h = window.height;
    const float t = (h - 1136.f) * 0.25f;

    // The panel starts half a window below its resting place.
    engine::RefPtr<engine::Menu> buttons = engine::Menu::create();
    buttons->setPosition(0.f, -h / 2.f);
    alert->addChild(buttons, 0, kButtonGroupTag);

    if (engine::RefPtr<engine::NinePatch> box =
            Create9Box("big_button.png", static_cast<int>(w), static_cast<int>(h / 2.f))) {
        box->setColor(theme::kPanelBlue);
        // The panel's tint would turn the white message into the panel's own
        // colour; the message keeps its white.
        box->setCascadeColorEnabled(false);
        box->setPosition(w / 2.f, h / 2.f - 400.f);
        buttons->addChild(box);

        engine::RefPtr<engine::Label> text =
            engine::Label::create(message, theme::kFontFile, 40.f, 600.f, engine::TextAlign::Left);
        text->setAnchorPoint({0.5f, 1.f});
        text->setPosition(w / 2.f, h / 2.f - 30.f);
        box->addChild(text);
    }

    CCAlert* self = alert.get();
    if (type == AlertOk) {
        buttons->addChild(
            AnswerButton(self, "btn_down.png", AlertButtons::kOkTag, {w - 120.f, t + 190.f}));
    } else {
        buttons->addChild(
            AnswerButton(self, "btn_v.png", AlertButtons::kOkTag, {0.75f * w, t + 190.f}));
        buttons->addChild(
            AnswerButton(self, "btn_x.png", AlertButtons::kCancelTag, {0.25f * w, t + 190.f}));
    }

    buttons->runAction(engine::MoveTo::create(theme::kSlideSeconds, {0.f, 0.f}));
    return alert;
}

void CCAlert::alertFunc(engine::Node* sender) {
    if (sender != nullptr && delegate != nullptr) {
        if (sender->tag() == AlertButtons::kCancelTag) {
            delegate->onAlertCancel(this);
        } else if (sender->tag() == AlertButtons::kOkTag) {
            delegate->onAlertOk(this);
        }
    }
    // No longer found by its identifier while it slides away.
    setTag(theme::kLeavingTag);

    if (engine::Node* buttons = childByTag(kButtonGroupTag)) {
        const float h = engine::Director::instance().designSize().height;
        buttons->runAction(engine::Sequence::create({
            engine::MoveTo::create(kSlideDown, {0.f, -h / 2.f}),
            engine::CallFunc::create([](engine::Node* group) {
                const engine::RefPtr<engine::Node> alert(group->parent());
                if (alert) {
                    alert->removeFromParent(true);
                }
            }),
        }));
    }
}

void CCAlert::onEnter() {
    engine::Layer::onEnter();
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // Claims every touch; the alert's buttons, drawn above it, are asked first.
    touchListener->onTouchBegan = [](const engine::Touch&) { return true; };
    touchListener->onTouchMoved = [](const engine::Touch&) {};
    touchListener->onTouchEnded = [](const engine::Touch&) {};
    addTouchListener(touchListener);
}

void CCAlert::onExit() {
    if (touchListener) {
        removeTouchListener(touchListener.get());
        touchListener = nullptr;
    }
    engine::Layer::onExit();
}
