// The level screen: the logo, the stage bar with its mark, the menu button and
// the previous / next stage buttons (tag 1), beside one stage page (tag 2)
// with the stage's title and percentage and the scrolling level list.
// Changing the stage slides the old page out and a new one in; choosing a
// level starts its board under the play bar.
#include <memory>
#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/TableView.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/LevelListViewSource.h"
#include "screens/StartLayer.h"
#include "services/CountFormat.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr int kStageMarkTag = 20;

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

// Whether `button` lies on the stage page in place (not on one sliding away).
bool OnTheShownStagePage(const engine::Node& layer, const engine::Node& button) {
    for (const engine::Node* node = &button; node != nullptr; node = node->parent()) {
        if (node->parent() == &layer) {
            return node->tag() == StartLayer::kStagePageTag;
        }
    }
    return false;
}

// "<stage name> - <percentage text>" for the page's title.
std::string StageTitle(int stage) {
    const int percentage = 2 * PlayerInfo::share()->GetLastLevel(stage);
    return flow::StageNameText(stage) + " - " +
           FormatCount(flow::Text("TotalCompleted").c_str(), percentage);
}

engine::RefPtr<engine::TableView> MakeLevelList(StartLayer& layer, int stage) {
    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::TableView> list = engine::TableView::create(
        std::make_shared<LevelListViewSource>(), {win.W, win.H - 500.f - 2.f * win.T});
    list->setPosition(0.f, win.T + 300.f);
    list->setDelegate(&layer);
    list->setUserValue(stage);
    list->scrollToRow((PlayerInfo::share()->GetLastLevel(stage) + 4) / 5, true);
    list->reloadData();
    return list;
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
        mark->setTag(kStageMarkTag);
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
    const flow::WindowFrame win = flow::Window();
    const bool showsStage = stageIndex >= 0 && stageIndex < PlayerInfo::kStageCount;

    // The old page leaves on the side away from the new stage.
    int oldStage = -1;
    if (engine::Node* oldPage = childByTag(kStagePageTag)) {
        oldStage = oldPage->userValue();
        flow::SlideAwayAndRemove(*oldPage, stageIndex > oldStage ? -win.W : win.W);
    }
    if (!showsStage) {
        return;
    }

    engine::Node* screenContainer = flow::ContainerOf(childByTag(kLevelScreenTag));
    if (engine::Node* mark =
            screenContainer != nullptr ? screenContainer->childByTag(kStageMarkTag) : nullptr) {
        mark->setPosition(win.W / 2.f + 32.f * static_cast<float>(stageIndex) - 48.f,
                          mark->position().y);
    }

    engine::RefPtr<engine::Menu> page = engine::Menu::create();
    page->setPosition(stageIndex > oldStage ? win.W : -win.W, 0.f);
    page->setUserValue(stageIndex);
    addChild(page, 0, kStagePageTag);
    flow::SlideIn(*page, theme::kSlideSeconds);

    engine::RefPtr<engine::MenuItem> container = engine::MenuItem::create();
    container->setPosition(0.f, 0.f);
    container->setEnabled(false);
    page->addChild(container, 0, kContainerTag);

    engine::RefPtr<engine::Label> title = flow::MakeLabel(StageTitle(stageIndex), 40.f);
    title->setPosition(60.f, win.H - 150.f - win.T);
    title->setAnchorPoint({0.f, 0.5f});
    title->setColor(PlayerInfo::share()->GetFontColor());
    container->addChild(title);
    container->addChild(MakeLevelList(*this, stageIndex));
}

void StartLayer::menuCallbackSelLvl(engine::Node* sender) {
    // A page on its way out is another stage's, or none: its levels are not
    // offered any more.
    if (sender != nullptr && !OnTheShownStagePage(*this, *sender)) {
        return;
    }
    PlayEffect(theme::kClickSound);
    PlayerInfo& record = *PlayerInfo::share();
    record.curLevel = sender != nullptr ? sender->tag() : 0;
    record.curStage = stageIndex;
    if (engine::Node* screen = childByTag(kLevelScreenTag)) {
        flow::SlideAwayAndRemove(*screen, -flow::Window().W);
        stageIndex = PlayerInfo::kStageCount + 1;  // past the last stage: the page leaves left
        LoadStageMenu();
    }
    addChild(GameScene::create(), 0, kGameSceneTag);
    LoadGameMenu();
}

void StartLayer::menuCallbackCloseLvl(engine::Node* /*sender*/) {
    PlayEffect(theme::kClickSound);
    if (engine::Node* screen = childByTag(kLevelScreenTag)) {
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
