#include "screens/MarkPictures.h"

#include <iterator>  // std::size

#include "engine/render/Sprite.h"
#include "puzzle/Board.h"
#include "screens/FlowWidgets.h"
#include "screens/Tags.h"
#include "services/ColourMarks.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace mark_pictures {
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
void AddMark(engine::Node& parent, int colour, float size, engine::Vec2 at) {
    const engine::Size face = parent.contentSize();
    const float ux = face.width / kPictureSide;
    const float uy = face.height / kPictureSide;
    if (engine::RefPtr<engine::Sprite> mark = MakeMark(colour, size * ux)) {
        mark->setPosition(at.x * ux, at.y * uy);
        parent.addChild(mark, kMarkZ, tags::BoardCell::kColourMarkTag);
    }
}

}  // namespace

void AddToFill(engine::Node& cell, int colour) {
    AddMark(cell, colour, kFillMarkSize, kFillMarkSpot);
}

void AddToSwatch(engine::Node& swatch, int colour) {
    AddMark(swatch, colour, kSwatchMarkSize, {kPictureSide / 2.f, kPictureSide / 2.f});
}

void AddToClue(engine::Node& clue) {
    for (int colour = 0; colour < static_cast<int>(std::size(kBadgeMarkSpots)); ++colour) {
        AddMark(clue, colour, kBadgeMarkSize, kBadgeMarkSpots[colour]);
    }
}

void RemoveAll(engine::Node& parent) {
    while (parent.childByTag(tags::BoardCell::kColourMarkTag) != nullptr) {
        parent.removeChildByTag(tags::BoardCell::kColourMarkTag);
    }
}

}  // namespace mark_pictures
