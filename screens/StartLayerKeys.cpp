// The main layer's keys: the focus ring over the buttons of the screen in
// place (ScreenFocus), the play bar's Hint and Pause keys, the level screen's
// page keys, Cancel on an alert, the key help panel (KeyHelp.cpp), and the
// palette that a board draws above the play bar. The board's own keys come
// first (GameSceneKeys.cpp): its view is a child of this layer.
#include <algorithm>  // std::find
#include <utility>    // std::move
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/CCAlert.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/KeyHelp.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"

namespace {

// Taps `button` as a finger would, if a finger could reach it now.
bool TapIfReachable(const StartLayer& layer, engine::Node* button) {
    auto* item = dynamic_cast<engine::MenuItem*>(button);
    const std::vector<engine::MenuItem*> reachable = ScreenFocus::Reachable(layer);
    if (item == nullptr || std::find(reachable.begin(), reachable.end(), item) == reachable.end()) {
        return false;
    }
    item->activate();
    return true;
}

// The cancel answer of the topmost alert that can be answered.
engine::Node* CancelAnswer(const StartLayer& layer) {
    for (engine::MenuItem* item : ScreenFocus::Reachable(layer)) {
        if (dynamic_cast<const CCAlert*>(item->parent() != nullptr ? item->parent()->parent()
                                                                   : nullptr) != nullptr &&
            item->tag() == tags::AlertButtons::kCancelTag) {
            return item;
        }
    }
    return nullptr;
}

// The level screen's previous (-1) or next (+1) stage button: the last two
// of its buttons, previous drawn last.
engine::Node* StageButton(const StartLayer& layer, int step) {
    const engine::Menu* screen = layer.levelScreen();
    if (screen == nullptr || screen->children().size() < 3) {
        return nullptr;
    }
    const auto& children = screen->children();
    return children[children.size() - (step < 0 ? 1 : 2)].get();
}

}  // namespace

bool StartLayer::onKeyPressed(int keyCode) {
    if (key_help::Close(*this)) {
        return true;  // any key closes the help and does nothing else
    }
    switch (keyCode) {
        case engine::kKeyHelp:
            focus_.hide();
            key_help::Show(*this);
            return true;
        case engine::kKeyHint:
            return TapIfReachable(*this, playBar() != nullptr
                                             ? playBar()->childByTag(tags::PlayBar::kHintTag)
                                             : nullptr);
        case engine::kKeyPause:
            return TapIfReachable(*this, pauseButton());
        case engine::kKeyPagePrevious:
            return TapIfReachable(*this, StageButton(*this, -1));
        case engine::kKeyPageNext:
            return TapIfReachable(*this, StageButton(*this, 1));
        case engine::kKeyCancel:
            return TapIfReachable(*this, CancelAnswer(*this));
        case engine::kKeyActivate:
            return focus_.activate();
        default:
            return focus_.navigate(keyCode);
    }
}

bool StartLayer::CoversBoard() const {
    return key_help::Shown(*this) || ScreenFocus::AlertShown(*this);
}

void StartLayer::WatchTouches() {
    engine::RefPtr<engine::TouchListener> watcher = engine::TouchListener::create();
    watcher->setPrecedesDescendants(true);
    watcher->onTouchBegan = [this](const engine::Touch&) {
        focus_.hide();
        if (GameScene* board = gameScene()) {
            board->HideCursor();
        }
        return false;  // only watches: the touch goes on as before
    };
    addTouchListener(watcher);
}

// ---- a palette above the play bar --------------------------------------------------------

engine::Menu* StartLayer::raisedPalette() const {
    return dynamic_cast<engine::Menu*>(childByTag(kRaisedPaletteTag));
}

void StartLayer::RaisePalette(engine::RefPtr<engine::Menu> palette) {
    removeChildByTag(kRaisedPaletteTag);
    // Added after the play bar with the same z-order: above it, and below the
    // pause and completion panels that come later.
    addChild(std::move(palette), 0, kRaisedPaletteTag);
}

bool StartLayer::ReachesPlayBar(const engine::Rect& box) const {
    const engine::Menu* bar = playBar();
    if (bar == nullptr) {
        return false;
    }
    // Judged where the bar comes to rest: it may still be sliding in.
    const engine::Vec2 slide = bar->position();
    const auto meets = [&box, slide](const engine::Rect& other) {
        const float minX = other.minX() - slide.x;
        const float minY = other.minY() - slide.y;
        return box.minX() < minX + other.size.width && minX < box.maxX() &&
               box.minY() < minY + other.size.height && minY < box.maxY();
    };
    const engine::Node* container = flow::ContainerOf(const_cast<engine::Menu*>(bar));
    for (const engine::RefPtr<engine::Node>& child : bar->children()) {
        if (child.get() == container) {
            for (const engine::RefPtr<engine::Node>& shown : container->children()) {
                if (meets(shown->worldBoundingBox())) {
                    return true;
                }
            }
        } else if (meets(child->worldBoundingBox())) {
            return true;
        }
    }
    return false;
}
