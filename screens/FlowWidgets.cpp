#include "screens/FlowWidgets.h"

#include <utility>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "puzzle/LevelScript.h"  // stageName
#include "puzzle/Palette.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace flow {

WindowFrame Window() {
    const engine::Size size = engine::Director::instance().designSize();
    return {size.width, size.height, (size.height - 1136.f) * 0.25f};
}

engine::Color3B PaletteColour(int index) {
    if (index < 0 || index > 3) {
        return engine::kWhite;
    }
    const PaletteColor& c = gamecolors[index];
    return {c.r, c.g, c.b};
}

engine::Color3B SchemeBackground() {
    const PlayerInfo* record = PlayerInfo::share();
    const bool night = record != nullptr && record->nightMode;
    return theme::BackgroundColour(night);
}

std::string Text(const char* key) {
    const LocalizedString* strings = LocalizedString::Share();
    const char* text = strings != nullptr ? strings->GetString(key) : nullptr;
    return text != nullptr ? text : key;
}

std::string StageNameText(int stage) {
    if (stage < 0 || stage >= puzzle::kStageCount) {
        return {};
    }
    return Text(stageName[stage]);
}

engine::RefPtr<engine::Label> MakeLabel(const std::string& text, float size) {
    return engine::Label::create(text, theme::kFontFile, size);
}

engine::RefPtr<engine::Menu> AddScreenGroup(engine::Node& layer, int tag) {
    const WindowFrame win = Window();
    engine::RefPtr<engine::Menu> group = engine::Menu::create();
    group->setPosition(win.W, 0.f);
    layer.addChild(group, 0, tag);
    engine::RefPtr<engine::MenuItem> container = engine::MenuItem::create();
    container->setPosition(0.f, 0.f);
    group->addChild(container, 0, tags::ScreenGroup::kContainerTag);
    return group;
}

engine::Node* ContainerOf(engine::Node* group) {
    return group != nullptr ? group->childByTag(tags::ScreenGroup::kContainerTag) : nullptr;
}

void SlideIn(engine::Node& group, double seconds) {
    group.runAction(engine::MoveTo::create(seconds, {0.f, 0.f}));
}

void SlideAwayAndRemove(engine::Node& group, float x) {
    group.setTag(theme::kLeavingTag);
    // Its buttons stay in sight for the slide; they must not act for a
    // screen that is gone.
    if (auto* menu = dynamic_cast<engine::Menu*>(&group)) {
        menu->setEnabled(false);
    }
    group.runAction(engine::Sequence::create(
        {engine::MoveTo::create(theme::kSlideSeconds, {x, 0.f}),
         engine::CallFunc::create([](engine::Node* sender) { sender->removeFromParent(); })}));
}

engine::MenuItem::Callback Handler(StartLayer* layer, void (StartLayer::*handler)(engine::Node*)) {
    return [layer, handler](engine::Node* sender) { (layer->*handler)(sender); };
}

engine::RefPtr<engine::MenuItem> MakeIconButton(const char* icon, engine::Color3B tint,
                                                engine::Vec2 position,
                                                engine::MenuItem::Callback handler) {
    engine::RefPtr<engine::MenuItem> button =
        CreateIconButton("small_button.png", "", std::move(handler));
    if (!button) {
        return button;
    }
    if (engine::Node* picture = button->normalFace()) {
        picture->setCascadeColorEnabled(false);
        AddIcon(picture, icon, tags::ButtonFace::kIconTag);
        picture->setColor(tint);
    }
    button->setPosition(position);
    return button;
}

engine::RefPtr<engine::MenuItem> MakeBoxButton(int width, int height, engine::Color3B tint,
                                               const char* icon,
                                               engine::MenuItem::Callback handler) {
    engine::RefPtr<engine::NinePatch> box = Create9Box("big_button.png", width, height, true);
    engine::RefPtr<engine::MenuItem> button = engine::MenuItem::create(box, std::move(handler));
    button->setColor(tint);
    button->setDisabledColor(theme::kDisabledGrey);
    if (box) {
        box->setCascadeColorEnabled(false);
        AddIcon(box.get(), icon, tags::ButtonFace::kIconTag);
    }
    return button;
}

void AddAlert(StartLayer& layer, const char* key, int id, AlertType type) {
    layer.addChild(CCAlert::create(Text(key), id, &layer, type, AlertTextAlign::Left), 10, id);
}

void AddPanelVeil(engine::Menu& panel) {
    engine::Node* container = ContainerOf(&panel);
    if (container == nullptr) {
        return;
    }
    const engine::Color3B bg = SchemeBackground();
    engine::RefPtr<engine::LayerColor> veil = engine::LayerColor::create({bg.r, bg.g, bg.b, 200});
    veil->setAnchorPoint({0.f, 0.f});
    container->addChild(veil);
}

engine::MenuItem* AddPanelButtons(StartLayer& layer, engine::Menu& panel, float playY) {
    const WindowFrame win = Window();
    engine::RefPtr<engine::MenuItem> play = engine::MenuItem::create(
        CreateButtonFace("btn_play.png"), Handler(&layer, &StartLayer::menuCallbackNextLevel));
    play->setDisabledColor(theme::kDisabledGrey);
    play->setPosition(win.W / 2.f, playY);
    panel.addChild(play);

    const engine::Size playSize = play->boundingBox().size;
    const int boxWidth = static_cast<int>(playSize.width / 2.f - 10.f);
    const int boxHeight = static_cast<int>(playSize.height);
    engine::RefPtr<engine::MenuItem> home =
        MakeBoxButton(boxWidth, boxHeight, PaletteColour(2), "btn_home.png",
                      Handler(&layer, &StartLayer::menuCallbackCloseResult));
    const float half = home->boundingBox().size.width / 2.f;
    home->setPosition(win.W / 2.f - half - 5.f, playY - 190.f);
    panel.addChild(home);

    engine::RefPtr<engine::MenuItem> replay =
        MakeBoxButton(boxWidth, boxHeight, PaletteColour(1), "btn_replay.png",
                      Handler(&layer, &StartLayer::menuCallbackReplay));
    replay->setPosition(win.W / 2.f + half + 5.f, playY - 190.f);
    panel.addChild(replay);
    return play.get();
}

}  // namespace flow
