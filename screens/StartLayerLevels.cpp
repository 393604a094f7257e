// The level screen: the logo, the stage bar with its mark, the menu button and
// the previous / next stage buttons (kLevelScreenTag), beside one stage page
// (kStagePageTag) with the stage's title and percentage and the scrolling
// level list (StagePages.cpp).
// Changing the stage slides the old page out and a new one in; choosing a
// level starts its board under the play bar.
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/StagePages.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

// Adds a picture to the container; returns it (null when it is missing).
engine::Node* AddPicture(engine::Node& container, const char* name, engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> picture = CreateSpriteA(name, true);
    if (!picture) {
        return nullptr;
    }
    picture->setPosition(position);
    container.addChild(picture);
    return picture.get();
}

}  // namespace

void StartLayer::LoadLevelMenu(int stage) {
    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::Menu> screen = flow::AddScreenGroup(*this, kLevelScreenTag);
    engine::Node& container = *flow::ContainerOf(screen.get());
    if (engine::Node* logo =
            AddPicture(container, "logo.png", {win.W / 2.f, win.H - 60.f - win.T})) {
        logo->setScale(0.8f);
    }
    AddPicture(container, "stage_bar.png", {win.W / 2.f, win.T + 260.f});
    if (engine::Node* mark =
            AddPicture(container, "stage_mark.png", {win.W / 2.f + 32.f, win.T + 260.f})) {
        mark->setTag(tags::LevelScreenContainer::kStageMarkTag);
    }

    screen->addChild(flow::MakeIconButton("btn_menu.png", flow::PaletteColour(3),
                                          {60.f, win.H - 60.f - win.T},
                                          flow::Handler(this, &StartLayer::menuCallbackCloseLvl)));
    screen->addChild(flow::MakeIconButton("btn_next.png", flow::PaletteColour(0),
                                          {win.W / 2.f + 80.f, win.T + 190.f},
                                          flow::Handler(this, &StartLayer::menuCallbackNextStage)));
    screen->addChild(flow::MakeIconButton("btn_prev.png", flow::PaletteColour(0),
                                          {win.W / 2.f - 80.f, win.T + 190.f},
                                          flow::Handler(this, &StartLayer::menuCallbackPrevStage)));

    stageIndex = stage;
    LoadStageMenu();
    flow::SlideIn(*screen, theme::kSlideSeconds);
}

void StartLayer::LoadStageMenu() {
    stage_pages::Show(*this, stageIndex);
}

void StartLayer::menuCallbackSelLvl(engine::Node* sender) {
    // A page on its way out is another stage's, or none: its levels are not
    // offered any more.
    if (sender != nullptr && !stage_pages::OnShownPage(*this, *sender)) {
        return;
    }
    PlayEffect(theme::kClickSound);
    PlayerInfo& record = *PlayerInfo::share();
    record.curLevel = sender != nullptr ? sender->tag() : 0;
    record.curStage = stageIndex;
    if (engine::Menu* screen = levelScreen()) {
        flow::SlideAwayAndRemove(*screen, -flow::Window().W);
        stageIndex = PlayerInfo::kStageCount + 1;  // past the last stage: the page leaves left
        LoadStageMenu();
    }
    addChild(GameScene::create(), 0, kGameSceneTag);
    LoadGameMenu();
}

void StartLayer::menuCallbackCloseLvl(engine::Node* /*sender*/) {
    PlayEffect(theme::kClickSound);
    if (engine::Menu* screen = levelScreen()) {
        flow::SlideAwayAndRemove(*screen, flow::Window().W);
        stageIndex = -1;  // before the first stage: the page leaves right
        LoadStageMenu();
    }
    LoadMainMenu();
}

void StartLayer::menuCallbackNextStage(engine::Node* /*sender*/) {
    if (stageIndex >= PlayerInfo::kStageCount - 1) {
        return;
    }
    ++stageIndex;
    LoadStageMenu();
    PlayEffect(theme::kClickSound);
}

void StartLayer::menuCallbackPrevStage(engine::Node* /*sender*/) {
    if (stageIndex <= 0) {
        return;
    }
    --stageIndex;
    LoadStageMenu();
    PlayEffect(theme::kClickSound);
}
