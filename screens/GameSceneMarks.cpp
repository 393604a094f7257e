// Colour marks on the board view: the mark of a fill's colour in the corner
// of its cell, one centred on each palette swatch, and a small one in the
// outer corner of each of a clue's four count badges. A mark is a plate in
// the scheme background with the colour's shape on it in the text colour,
// so the shape reads at the scheme's own contrast on every fill. Marks are
// extra children (tag kColourMarkTag); nothing else on the board changes.
#include <iterator>  // std::size

#include "engine/core/Menu.h"
#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "services/ColourMarks.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace {

constexpr const char* kPlatePicture = "mark_plate.png";
// Marks draw above the cell frame and the tutorial's letters.
constexpr int kMarkZ = 1;
// Sizes and places in the 120-unit pictures of a cell, a swatch and a clue.
constexpr float kPictureSide = 120.f;
constexpr float kFillMarkSize = 38.f;
constexpr engine::Vec2 kFillMarkSpot{86.f, 34.f};  // bottom-right of the fill, clear of a letter
constexpr float kSwatchMarkSize = 56.f;
constexpr float kBadgeMarkSize = 24.f;
// The outer corner of each count badge, in colour order.
constexpr engine::Vec2 kBadgeMarkSpots[puzzle::kColourCount] = {
    {12.f, 108.f}, {108.f, 108.f}, {12.f, 12.f}, {108.f, 12.f}};

// The mark of `colour`, `size` units across, or null when a picture is missing.
engine::RefPtr<engine::Sprite> MakeMark(int colour, float size) {
    const char* shape = ColourMarkPicture(colour);
    engine::RefPtr<engine::Sprite> plate = CreateSpriteA(kPlatePicture, true);
    engine::RefPtr<engine::Sprite> glyph = shape != nullptr ? CreateSpriteA(shape, true) : nullptr;
    if (!plate || !glyph) {
        return nullptr;
    }
    plate->setCascadeColorEnabled(false);
    plate->setColor(flow::SchemeBackground());
    glyph->setColor(PlayerInfo::share()->GetFontColor());
    const engine::Size plateSize = plate->contentSize();
    glyph->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
    plate->addChild(glyph);
    if (plateSize.width > 0.f) {
        plate->setScale(size / plateSize.width);
    }
    return plate;
}

// Adds the mark of `colour` to `parent`, with its size and place given in
// units of a 120-unit picture and scaled to the parent's content size.
void AddMark(engine::Node* parent, int colour, float size, engine::Vec2 at) {
    const engine::Size face = parent->contentSize();
    const float ux = face.width / kPictureSide;
    const float uy = face.height / kPictureSide;
    if (engine::RefPtr<engine::Sprite> mark = MakeMark(colour, size * ux)) {
        mark->setPosition(at.x * ux, at.y * uy);
        parent->addChild(mark, kMarkZ, GameScene::kColourMarkTag);
    }
}

void RemoveMarks(engine::Node* parent) {
    while (parent->childByTag(GameScene::kColourMarkTag) != nullptr) {
        parent->removeChildByTag(GameScene::kColourMarkTag);
    }
}

// The colour value whose palette entry `tint` is; -1 for none.
int ColourOfTint(engine::Color3B tint) {
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        if (flow::PaletteColour(colour) == tint) {
            return colour;
        }
    }
    return puzzle::kNoColour;
}

}  // namespace

void GameScene::MarkFill(engine::Node* cell, int colour) {
    if (cell == nullptr) {
        return;
    }
    RemoveMarks(cell);
    if (ColourMarksOn() && colour >= 0 && colour < puzzle::kColourCount) {
        AddMark(cell, colour, kFillMarkSize, kFillMarkSpot);
    }
}

void GameScene::MarkSwatch(engine::Node* swatch) {
    if (swatch == nullptr) {
        return;
    }
    RemoveMarks(swatch);
    if (ColourMarksOn()) {
        AddMark(swatch, swatch->tag(), kSwatchMarkSize, {kPictureSide / 2.f, kPictureSide / 2.f});
    }
}

void GameScene::MarkClue(engine::Node* clueSprite) {
    if (clueSprite == nullptr) {
        return;
    }
    RemoveMarks(clueSprite);
    if (!ColourMarksOn()) {
        return;
    }
    for (int colour = 0; colour < static_cast<int>(std::size(kBadgeMarkSpots)); ++colour) {
        AddMark(clueSprite, colour, kBadgeMarkSize, kBadgeMarkSpots[colour]);
    }
}

void GameScene::ShowColourMarks() {
    if (engine::Menu* menu = board()) {
        for (const engine::RefPtr<engine::Node>& cell : menu->children()) {
            if (!IsCellIndex(cell->tag())) {
                continue;
            }
            if (blockType[cell->tag()] == puzzle::kClueCell) {
                MarkClue(cell.get());
            } else {
                const engine::Node* fill = cell->childByTag(kFillTag);
                MarkFill(cell.get(),
                         fill != nullptr ? ColourOfTint(fill->color()) : puzzle::kNoColour);
            }
        }
    }
    if (engine::Node* palette = childByTag(kPaletteTag)) {
        for (const engine::RefPtr<engine::Node>& swatch : palette->children()) {
            MarkSwatch(swatch.get());
        }
    }
}
