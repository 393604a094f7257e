#include "screens/StagePages.h"

#include <memory>
#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/TableView.h"
#include "screens/FlowWidgets.h"
#include "screens/LevelListViewSource.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/CountFormat.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"

namespace stage_pages {
namespace {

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

// The old page leaves on the side away from the new stage; returns the old
// page's stage, or -1 when there was none.
int SendPageAway(StartLayer& layer, int stage) {
    engine::Menu* oldPage = layer.stagePage();
    if (oldPage == nullptr) {
        return -1;
    }
    const int oldStage = oldPage->userValue();
    const float w = flow::Window().W;
    flow::SlideAwayAndRemove(*oldPage, stage > oldStage ? -w : w);
    return oldStage;
}

// The four stages sit at W/2 - 48, - 16, + 16 and + 48 on the stage bar.
void MoveStageMark(StartLayer& layer, int stage) {
    engine::Node* screenContainer = flow::ContainerOf(layer.levelScreen());
    if (engine::Node* mark =
            screenContainer != nullptr
                ? screenContainer->childByTag(tags::LevelScreenContainer::kStageMarkTag)
                : nullptr) {
        mark->setPosition(flow::Window().W / 2.f + 32.f * static_cast<float>(stage) - 48.f,
                          mark->position().y);
    }
}

}  // namespace

void Show(StartLayer& layer, int stage) {
    const int oldStage = SendPageAway(layer, stage);
    if (stage < 0 || stage >= PlayerInfo::kStageCount) {
        return;
    }
    MoveStageMark(layer, stage);

    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::Menu> page = engine::Menu::create();
    page->setPosition(stage > oldStage ? win.W : -win.W, 0.f);
    page->setUserValue(stage);
    layer.addChild(page, 0, StartLayer::kStagePageTag);
    flow::SlideIn(*page, theme::kSlideSeconds);

    engine::RefPtr<engine::MenuItem> container = engine::MenuItem::create();
    container->setPosition(0.f, 0.f);
    container->setEnabled(false);
    page->addChild(container, 0, tags::ScreenGroup::kContainerTag);

    engine::RefPtr<engine::Label> title = flow::MakeLabel(StageTitle(stage), 40.f);
    title->setPosition(60.f, win.H - 150.f - win.T);
    title->setAnchorPoint({0.f, 0.5f});
    title->setColor(PlayerInfo::share()->GetFontColor());
    container->addChild(title);
    container->addChild(MakeLevelList(layer, stage));
}

bool OnShownPage(const StartLayer& layer, const engine::Node& button) {
    for (const engine::Node* node = &button; node != nullptr; node = node->parent()) {
        if (node->parent() == &layer) {
            return node->tag() == StartLayer::kStagePageTag;
        }
    }
    return false;
}

}  // namespace stage_pages
