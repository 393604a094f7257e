#include "screens/LevelListViewSource.h"

#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/FlowWidgets.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace {

constexpr float kLockScale = 0.8f;
constexpr float kButtonScale = 0.7f;

void SelectLevel(engine::Node* sender) {
    if (g_pStartLayer != nullptr) {
        g_pStartLayer->menuCallbackSelLvl(sender);
    }
}

// The button of one level: locked beyond the first unsolved level of the
// stage, else its number on the colour of a solved or a next level.
engine::RefPtr<engine::MenuItem> MakeLevelButton(const PlayerInfo& record, int stage, int level,
                                                 engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> picture = CreateButtonFace("cel_12.png");
    engine::RefPtr<engine::MenuItem> button = engine::MenuItem::create(picture, SelectLevel);
    button->setPosition(position);
    if (picture) {
        picture->setCascadeColorEnabled(false);
    }
    if (level > record.GetLastLevel(stage)) {
        button->setColor(flow::PaletteColour(2));
        button->setEnabled(false);
        if (engine::RefPtr<engine::Sprite> lock =
                AddIcon(picture.get(), "mark_locker.png", tags::ButtonFace::kIconTag)) {
            lock->setScale(kLockScale);
        }
    } else {
        button->setColor(flow::PaletteColour(record.levelSolved[stage][level] != 0 ? 2 : 1));
        if (picture) {
            engine::RefPtr<engine::Label> number = flow::MakeLabel(std::to_string(level + 1), 48.f);
            const engine::Size size = picture->contentSize();
            number->setPosition(size.width / 2.f, size.height / 2.f);
            picture->addChild(number);
        }
    }
    button->setScale(kButtonScale);
    return button;
}

}  // namespace

engine::Size LevelListViewSource::cellSizeForTable(engine::TableView& /*table*/) {
    return {flow::Window().W, kRowHeight};
}

int LevelListViewSource::numberOfCellsInTableView(engine::TableView& /*table*/) {
    return kRowCount;
}

engine::RefPtr<engine::TableViewCell> LevelListViewSource::tableCellAtIndex(
    engine::TableView& table, int index) {
    engine::RefPtr<engine::TableViewCell> cell = table.dequeueCell();
    if (cell) {
        cell->removeAllChildren();
    } else {
        cell = engine::TableViewCell::create();
    }
    engine::RefPtr<engine::Menu> group = engine::Menu::create();
    group->setPosition(0.f, 0.f);
    cell->addChild(group);

    const int stage = table.userValue();
    const PlayerInfo* record = PlayerInfo::share();
    if (record == nullptr || stage < 0 || stage >= PlayerInfo::kStageCount) {
        return cell;
    }
    const int step = static_cast<int>(flow::Window().W / 6.f);
    for (int i = 0; i < kLevelsPerRow; ++i) {
        const int level = kLevelsPerRow * index + i;
        if (level < 0 || level >= PlayerInfo::kLevelsPerStage) {
            continue;
        }
        const engine::Vec2 position{static_cast<float>(step * (i + 1)), 70.f};
        group->addChild(MakeLevelButton(*record, stage, level, position), 0, level);
    }
    return cell;
}
