// How the board's cells and the open palette look, drawn from the board's
// state. Every change of a cell's look (a colour chosen or cleared, a hint, a
// tutorial reveal, a clue met or no longer met, the colour-mark switch) asks
// DrawCell, which works out the look the state asks for, compares it with the
// look it drew last and changes only the pictures that differ: the fill, its
// colour mark, a clue's badge marks, a clue's dimming.
#include <cstdint>

#include "engine/core/Menu.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/MarkPictures.h"
#include "screens/Tags.h"
#include "services/ColourMarks.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr std::uint8_t kClueMetOpacity = 128;
constexpr std::uint8_t kClueOpenOpacity = 255;

bool IsColour(int value) {
    return value >= 0 && value < puzzle::kColourCount;
}

// Puts the fill of `colour` beneath the cell's frame, centred in the cell's
// box at scale 1.
void AddFill(engine::Node& cell, int colour) {
    engine::RefPtr<engine::Sprite> fill = CreateSpriteA("cel_22.png", true);
    if (!fill) {
        return;
    }
    fill->setColor(flow::PaletteColour(colour));
    cell.setScale(1.f);
    const engine::Rect box = cell.boundingBox();
    fill->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
    cell.addChild(fill, -1, tags::BoardCell::kFillTag);
    cell.setScale(theme::kCellScale);
}

}  // namespace

GameScene::CellLook GameScene::LookOf(int index) const {
    CellLook look;
    if (!IsCellIndex(index)) {
        return look;
    }
    const bool marks = ColourMarksOn();
    if (blockType[index] == puzzle::kClueCell) {
        look.marked = marks;
        look.dimmed = cellViews[index].met;
    } else if (IsShownColourCell(index)) {
        const int shown =
            cellViews[index].revealed ? blockIconInsertType[index] : blockIconInputType[index];
        look.fill = IsColour(shown) ? shown : puzzle::kNoColour;
        look.marked = marks && look.fill != puzzle::kNoColour;
    }
    return look;
}

void GameScene::DrawCell(int index) {
    engine::Menu* menu = board();
    engine::Node* cell = menu != nullptr && IsCellIndex(index) ? menu->childByTag(index) : nullptr;
    if (cell == nullptr) {
        return;
    }
    const CellLook wanted = LookOf(index);
    CellLook& drawn = cellViews[index].drawn;
    if (wanted.fill != drawn.fill) {
        cell->removeChildByTag(tags::BoardCell::kFillTag);
        if (wanted.fill != puzzle::kNoColour) {
            AddFill(*cell, wanted.fill);
        }
    }
    // A fill's mark goes with its colour.
    if (wanted.marked != drawn.marked || wanted.fill != drawn.fill) {
        mark_pictures::RemoveAll(*cell);
        if (wanted.marked && blockType[index] == puzzle::kClueCell) {
            mark_pictures::AddToClue(*cell);
        } else if (wanted.marked) {
            mark_pictures::AddToFill(*cell, wanted.fill);
        }
    }
    if (wanted.dimmed != drawn.dimmed) {
        cell->setOpacity(wanted.dimmed ? kClueMetOpacity : kClueOpenOpacity);
    }
    drawn = wanted;
}

void GameScene::DrawBoard() {
    for (int index = 0; index < CellCount(); ++index) {
        DrawCell(index);
    }
}

void GameScene::PutColour(int index, int colour) {
    blockIconInputType[index] = colour;
    DrawCell(index);
    DrawPalette();
}

void GameScene::DrawPalette() {
    engine::Menu* open = palette();
    if (open == nullptr || !IsCellIndex(open->userValue())) {
        return;
    }
    const int held = blockIconInputType[open->userValue()];
    const bool marks = ColourMarksOn();
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        engine::Node* swatch = open->childByTag(colour);
        if (swatch == nullptr) {
            continue;
        }
        if (engine::Node* inner = swatch->childByTag(tags::BoardCell::kFillTag)) {
            inner->setColor(held == colour ? flow::SchemeBackground()
                                           : flow::PaletteColour(colour));
        }
        mark_pictures::RemoveAll(*swatch);
        if (marks) {
            mark_pictures::AddToSwatch(*swatch, colour);
        }
    }
}

void GameScene::ShowColourMarks() {
    DrawBoard();
    DrawPalette();
}
