#include "screens/ScreenFocus.h"

#include <algorithm>  // std::find, std::min

#include "engine/core/FocusOrder.h"
#include "engine/core/Input.h"
#include "engine/core/Menu.h"
#include "engine/core/TableView.h"
#include "puzzle/daily/Difficulty.h"
#include "screens/CCAlert.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/LevelListViewSource.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"

namespace {

// The ring is drawn above every screen and alert of the main layer.
constexpr int kRingZ = 50;

// ---- what keys may reach ---------------------------------------------------------------

// The topmost alert under `node` (last in draw order), or null.
const CCAlert* TopAlert(const engine::Node& node) {
    const CCAlert* top = nullptr;
    for (const engine::RefPtr<engine::Node>& child : node.children()) {
        if (!child->isVisible()) {
            continue;
        }
        if (const auto* alert = dynamic_cast<const CCAlert*>(child.get())) {
            top = alert;
        } else if (const CCAlert* inner = TopAlert(*child)) {
            top = inner;
        }
    }
    return top;
}

// The board and its palette answer keys of their own.
bool TakesItsOwnKeys(const engine::Menu& menu) {
    const engine::Node* parent = menu.parent();
    if (dynamic_cast<const GameScene*>(parent) != nullptr) {
        return menu.tag() == GameScene::kBoardTag || menu.tag() == GameScene::kPaletteTag;
    }
    return menu.tag() == StartLayer::kRaisedPaletteTag && parent == g_pStartLayer;
}

// Whether some of `item` is inside the window, where a finger can reach it
// (a panel on its way in is still outside at first).
bool InWindow(const engine::MenuItem& item) {
    const engine::Rect box = item.worldBoundingBox();
    const engine::Size window = flow::Window().size();
    return box.maxX() > 0.f && box.minX() < window.width && box.maxY() > 0.f &&
           box.minY() < window.height;
}

// Adds the enabled, visible items of the enabled menus under `node`.
void CollectItems(const engine::Node& node, std::vector<engine::MenuItem*>& out) {
    for (const engine::RefPtr<engine::Node>& child : node.children()) {
        if (!child->isVisible()) {
            continue;
        }
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get())) {
            if (!menu->isEnabled() || TakesItsOwnKeys(*menu)) {
                continue;
            }
            for (const engine::RefPtr<engine::Node>& entry : menu->children()) {
                auto* item = dynamic_cast<engine::MenuItem*>(entry.get());
                if (item != nullptr && item->isVisible() && item->isEnabled() &&
                    item->contentSize().width > 0.f && InWindow(*item)) {
                    out.push_back(item);
                }
            }
        }
        CollectItems(*child, out);
    }
}

// ---- the level list ---------------------------------------------------------------------

// The level list of the stage page in place, or null.
engine::TableView* LevelList(const StartLayer& layer) {
    const engine::Menu* page = layer.stagePage();
    const engine::Node* container = flow::ContainerOf(const_cast<engine::Menu*>(page));
    if (page == nullptr || !page->isEnabled() || container == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& child : container->children()) {
        if (auto* list = dynamic_cast<engine::TableView*>(child.get())) {
            return list;
        }
    }
    return nullptr;
}

// The row of the list that holds `item`, or -1 when the item is no level button.
int RowOf(const engine::Node* item) {
    for (const engine::Node* node = item; node != nullptr; node = node->parent()) {
        if (const auto* row = dynamic_cast<const engine::TableViewCell*>(node)) {
            return row->index();
        }
    }
    return -1;
}

// The shown button of `level` in the list, or null.
engine::MenuItem* LevelButton(const engine::TableView& list, int level) {
    const engine::TableViewCell* row = list.cellAtIndex(level / LevelListViewSource::kLevelsPerRow);
    if (row == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& group : row->children()) {
        if (auto* button = dynamic_cast<engine::MenuItem*>(group->childByTag(level))) {
            return button;
        }
    }
    return nullptr;
}

// The level the play button of the level screen leads to: the first
// unsolved, unlocked one (the last level once all are solved).
int NextLevelOf(const engine::TableView& list) {
    const int last = PlayerInfo::share()->GetLastLevel(list.userValue());
    return std::min(last, PlayerInfo::kLevelsPerStage - 1);
}

// Before a key leaves a level for the row above or below, that row is
// scrolled into view so that its buttons exist and can be reached.
void ShowRowAhead(StartLayer& layer, const engine::MenuItem& from, int keyCode) {
    engine::TableView* list = LevelList(layer);
    const int row = RowOf(&from);
    if (list == nullptr || row < 0) {
        return;
    }
    const int perRow = LevelListViewSource::kLevelsPerRow;
    const int place = from.tag() % perRow;
    int ahead = row;
    if (keyCode == engine::kKeyDown || (keyCode == engine::kKeyNext && place == perRow - 1)) {
        ahead = row + 1;
    } else if (keyCode == engine::kKeyUp || (keyCode == engine::kKeyPrevious && place == 0)) {
        ahead = row - 1;
    }
    if (ahead != row && ahead >= 0 && ahead < LevelListViewSource::kRowCount) {
        list->scrollToRow(ahead, false);
    }
}

// The first button of a panel after its container: the pause panel's
// resume, the tutorial panel's next.
engine::MenuItem* FirstButton(const engine::Menu* panel) {
    if (panel == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& child : panel->children()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item != nullptr && child->tag() != tags::ScreenGroup::kContainerTag) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

// ---- reachable buttons and the default -------------------------------------------------

bool ScreenFocus::AlertShown(const StartLayer& layer) {
    return TopAlert(layer) != nullptr;
}

std::vector<engine::MenuItem*> ScreenFocus::Reachable(const StartLayer& layer) {
    std::vector<engine::MenuItem*> items;
    if (const CCAlert* alert = TopAlert(layer)) {
        // An answered alert takes its leave: nothing is reachable meanwhile.
        const engine::Node* answers = alert->childByTag(CCAlert::kButtonGroupTag);
        if (alert->tag() != theme::kLeavingTag && answers != nullptr) {
            CollectItems(*alert, items);
        }
        return items;
    }
    CollectItems(layer, items);
    return items;
}

engine::MenuItem* ScreenFocus::DefaultOf(const StartLayer& layer,
                                         const std::vector<engine::MenuItem*>& reachable) {
    if (reachable.empty()) {
        return nullptr;
    }
    std::vector<engine::Node*> wanted;
    if (const CCAlert* alert = TopAlert(layer)) {
        const engine::Node* answers = alert->childByTag(CCAlert::kButtonGroupTag);
        wanted.push_back(answers != nullptr ? answers->childByTag(tags::AlertButtons::kOkTag)
                                            : nullptr);
    }
    if (const engine::Menu* panel = layer.completionPanel()) {
        wanted.push_back(panel->childByTag(tags::CompletionPanel::kNextLevelTag));
    }
    wanted.push_back(
        FirstButton(dynamic_cast<const engine::Menu*>(layer.childByTag(StartLayer::kPauseTag))));
    if (const GameScene* board = layer.gameScene()) {
        wanted.push_back(FirstButton(
            dynamic_cast<const engine::Menu*>(board->childByTag(GameScene::kTutorialPanelTag))));
    }
    if (const engine::Menu* page = layer.dailyPage()) {
        wanted.push_back(page->childByTag(static_cast<int>(daily::Difficulty::Easy)));
    }
    if (const engine::TableView* list = LevelList(layer)) {
        wanted.push_back(LevelButton(*list, NextLevelOf(*list)));
    }
    if (const engine::Menu* menu = layer.mainMenu()) {
        wanted.push_back(menu->childByTag(tags::MainMenu::kPlayTag));
    }
    for (engine::Node* node : wanted) {
        const auto at = std::find(reachable.begin(), reachable.end(), node);
        if (node != nullptr && at != reachable.end()) {
            return *at;
        }
    }
    std::vector<engine::Rect> boxes;
    for (const engine::MenuItem* item : reachable) {
        boxes.push_back(item->worldBoundingBox());
    }
    return reachable[static_cast<std::size_t>(engine::stepInReadingOrder(boxes, -1, 0))];
}

// ---- keys -------------------------------------------------------------------------------

bool ScreenFocus::navigate(int keyCode) {
    if (!engine::movesFocus(keyCode)) {
        return false;
    }
    if (!shown() || !reachable(focused_.get())) {
        focus(defaultControl());
        return focused_ != nullptr;
    }
    ShowRowAhead(layer_, *focused_, keyCode);
    const std::vector<engine::MenuItem*> items = Reachable(layer_);
    std::vector<engine::Rect> boxes;
    int from = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        boxes.push_back(items[i]->worldBoundingBox());
        if (items[i] == focused_.get()) {
            from = static_cast<int>(i);
        }
    }
    const int to = engine::moveFocus(boxes, from, keyCode);
    if (to >= 0) {
        focus(items[static_cast<std::size_t>(to)]);
    }
    return true;
}

bool ScreenFocus::activate() {
    engine::RefPtr<engine::MenuItem> target = focused_;
    if (!shown() || !reachable(target.get())) {
        target = engine::RefPtr<engine::MenuItem>(defaultControl());
    }
    if (!target) {
        return false;
    }
    target->activate();
    return true;
}

void ScreenFocus::hide() {
    if (ring_) {
        ring_->removeFromParent();
        ring_ = nullptr;
    }
    focused_ = nullptr;
}

void ScreenFocus::follow() {
    if (!shown()) {
        return;
    }
    if (!reachable(focused_.get())) {
        engine::MenuItem* fallback = defaultControl();
        if (fallback == nullptr) {
            // Nothing to press for now (an alert on its way out): the ring
            // waits out of sight and comes back on the next screen's default.
            ring_->setVisible(false);
            return;
        }
        focus(fallback);
        return;
    }
    ring_->setVisible(true);
    ring_->setColor(PlayerInfo::share()->GetFontColor());
    ring_->surround(focused_->worldBoundingBox());
}

engine::MenuItem* ScreenFocus::defaultControl() {
    // The level the list's default stands for may have scrolled out of view.
    if (engine::TableView* list = LevelList(layer_)) {
        list->scrollToRow(NextLevelOf(*list) / LevelListViewSource::kLevelsPerRow, false);
    }
    return DefaultOf(layer_, Reachable(layer_));
}

bool ScreenFocus::reachable(const engine::MenuItem* item) const {
    if (item == nullptr || !item->isRunning()) {
        return false;
    }
    const std::vector<engine::MenuItem*> items = Reachable(layer_);
    return std::find(items.begin(), items.end(), item) != items.end();
}

void ScreenFocus::focus(engine::MenuItem* item) {
    focused_ = engine::RefPtr<engine::MenuItem>(item);
    if (!focused_) {
        hide();
        return;
    }
    if (engine::TableView* list = LevelList(layer_); list != nullptr && RowOf(item) >= 0) {
        list->scrollToRow(RowOf(item), false);
    }
    if (!ring_) {
        ring_ = engine::FocusRing::create();
        layer_.addChild(ring_, kRingZ, StartLayer::kFocusRingTag);
    }
    ring_->setVisible(true);
    ring_->setColor(PlayerInfo::share()->GetFontColor());
    ring_->surround(focused_->worldBoundingBox());
}
