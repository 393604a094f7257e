// The board from the keyboard or a gamepad. A cursor stands on a colour
// cell (the first in reading order when the board is laid out): arrows move
// it to the nearest colour cell that way, Next and Previous through the
// colour cells in reading order, wrapping. Its ring shows from the first key
// until a touch. Every key does what a tap does, through the same handler:
// a colour digit chooses that swatch of the cursor's palette, Clear chooses
// the colour the cell holds (which clears it), Activate taps the cell (or,
// with a palette open, the focused swatch), and Cancel or the back key close
// the palette as a second tap on its cell does. With a hint armed, a digit
// and Activate tap the cell, which spends the hint. Undo and redo take back
// and make again the player's colour changes (BoardHistory.h).
#include <vector>

#include "engine/core/FocusOrder.h"
#include "engine/core/FocusRing.h"
#include "engine/core/Input.h"
#include "engine/core/MenuItem.h"
#include "puzzle/Board.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

using tags::BoardMenus;

bool HintArmed() {
    return g_pStartLayer != nullptr && g_pStartLayer->hintMode != 0;
}

// A ring around `target` in its parent's space, added to that parent.
void RingAround(engine::Node& target) {
    engine::Node* parent = target.parent();
    if (parent == nullptr) {
        return;
    }
    engine::RefPtr<engine::FocusRing> ring = engine::FocusRing::create();
    ring->setColor(PlayerInfo::share()->GetFontColor());
    ring->surround(target.boundingBox());
    parent->addChild(ring, 1, BoardMenus::kCursorTag);
}

}  // namespace

bool GameScene::TakesKeys() const {
    const engine::Menu* cells = board();
    return isRunning() && cells != nullptr && cells->isEnabled() && cursor >= 0 &&
           (g_pStartLayer == nullptr || !g_pStartLayer->CoversBoard());
}

bool GameScene::onKeyPressed(int keyCode) {
    if (!TakesKeys()) {
        return false;
    }
    engine::Menu* open = palette();
    engine::Node* cell = board()->childByTag(cursor);
    if (engine::movesFocus(keyCode)) {
        // The first key shows the ring where it stands.
        if (!cursorShown) {
            cursorShown = true;
        } else if (open != nullptr) {
            MoveSwatch(keyCode);
        } else {
            MoveCursor(keyCode);
        }
        DrawCursor();
        return true;
    }
    if (keyCode >= engine::kKeyColour && keyCode < engine::kKeyColour + engine::kColourKeys) {
        if (HintArmed()) {
            menuCallbackClickBox(cell);
        } else {
            ChooseColour(cursor, keyCode - engine::kKeyColour);
        }
        return true;
    }
    switch (keyCode) {
        case engine::kKeyActivate:
            if (open != nullptr && !HintArmed()) {
                if (engine::Node* chosen = open->childByTag(focusedSwatch)) {
                    menuCallbackSelectColor(chosen);
                }
            } else {
                menuCallbackClickBox(cell);
            }
            return true;
        case engine::kKeyClear:
            if (blockIconInputType[cursor] != puzzle::kNoColour) {
                ChooseColour(cursor, blockIconInputType[cursor]);
            }
            return true;
        case engine::kKeyCancel:
            if (open == nullptr) {
                return false;
            }
            DismissPalette();
            return true;
        case engine::kKeyUndo:
            Undo();
            return true;
        case engine::kKeyRedo:
            Redo();
            return true;
        default:
            return false;
    }
}

void GameScene::onKeyReleased(int keyCode) {
    engine::Menu* open = palette();
    if (keyCode == engine::kKeyBack && open != nullptr && TakesKeys()) {
        DismissPalette();
    }
}

void GameScene::DismissPalette() {
    // As a second tap on its cell closes it, hint or no hint armed.
    PlayEffect("pop.mp3");
    ClosePalette();
    DrawCursor();
}

void GameScene::HideCursor() {
    if (cursorShown) {
        cursorShown = false;
        DrawCursor();
    }
}

void GameScene::MoveCursor(int keyCode) {
    std::vector<engine::Rect> boxes;
    std::vector<int> cells;
    int from = -1;
    for (int index = 0; index < CellCount(); ++index) {
        const engine::Node* node = IsShownColourCell(index) ? board()->childByTag(index) : nullptr;
        if (node == nullptr) {
            continue;
        }
        if (index == cursor) {
            from = static_cast<int>(cells.size());
        }
        cells.push_back(index);
        boxes.push_back(node->worldBoundingBox());
    }
    const int to = engine::moveFocus(boxes, from, keyCode);
    if (to >= 0) {
        cursor = cells[static_cast<std::size_t>(to)];
    }
}

void GameScene::MoveSwatch(int keyCode) {
    const engine::Menu* open = palette();
    std::vector<engine::Rect> boxes;
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        const engine::Node* node = open->childByTag(colour);
        boxes.push_back(node != nullptr ? node->worldBoundingBox() : engine::Rect{});
    }
    const int to = engine::moveFocus(boxes, focusedSwatch, keyCode);
    if (to >= 0) {
        focusedSwatch = to;
    }
}

void GameScene::DrawCursor() {
    engine::Menu* cells = board();
    engine::Menu* open = palette();
    for (engine::Node* group :
         {static_cast<engine::Node*>(cells), static_cast<engine::Node*>(open)}) {
        if (group != nullptr) {
            group->removeChildByTag(BoardMenus::kCursorTag);
        }
    }
    if (!cursorShown || cells == nullptr) {
        return;
    }
    engine::Node* target =
        open != nullptr ? open->childByTag(focusedSwatch) : cells->childByTag(cursor);
    if (target != nullptr) {
        RingAround(*target);
    }
}

bool GameScene::Undo() {
    const std::optional<ColourChange> change = history.undo();
    return change && Replay(change->index, change->before);
}

bool GameScene::Redo() {
    const std::optional<ColourChange> change = history.redo();
    return change && Replay(change->index, change->after);
}

bool GameScene::Replay(int index, int colour) {
    PlayEffect(theme::kClickSound);
    PutColour(index, colour);
    AfterChange();
    return true;
}
