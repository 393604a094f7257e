// The board view: board layout and fit, clue labels, the palette, hints,
// colour choice and the solve check. How a cell and the palette look is in
// GameSceneCells.cpp, the tutorial steps are in GameSceneTutorial.cpp.
//
// Index
//   layout helpers      cell centres, the fit rule, picture items
//   creation            create, constructor, init
//   board               LoadPuzzleMenu, FixHintItem, SetEnabled
//   taps                menuCallbackClickBox, hints, the palette, colour choice
//   solve               CheckSolve
//
// The main layer is reached through g_pStartLayer. A board shown without a
// main layer (g_pStartLayer null) plays on and skips those calls.
#include "screens/GameScene.h"

#include <algorithm>  // std::min, std::max, std::fill
#include <cstdlib>    // std::srand
#include <iterator>   // std::begin, std::end

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "puzzle/Board.h"
#include "puzzle/ClueCheck.h"
#include "puzzle/LevelScript.h"
#include "screens/DailyPlay.h"
#include "screens/FlowWidgets.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr float kCellPitch = 120.f;
constexpr float kMarginAcross = 100.f;
constexpr float kMarginDown = 400.f;
constexpr float kTutorialLift = 100.f;
constexpr double kBoardFadeIn = 0.5;
constexpr float kSwatchScale = 0.5f;
constexpr float kClueLabelSize = 40.f;

// Centre of cell `index` in board coordinates: origin at the board's centre,
// y upwards, row 0 at the top.
engine::Vec2 CellCentre(int index) {
    const int w = block_horizontalNo;
    const int h = block_verticalNo;
    const int row = index / w;
    const int column = index % w;
    return {kCellPitch * static_cast<float>(column) - 60.f * static_cast<float>(w - 1),
            60.f * static_cast<float>(h - 1) - kCellPitch * static_cast<float>(row)};
}

// The board only ever shrinks: to fit 100 units of margin across and 400 down.
float FitScale(engine::Size window, int columns, int rows) {
    const float boardW = kCellPitch * static_cast<float>(columns);
    const float boardH = kCellPitch * static_cast<float>(rows);
    const float roomW = window.width - kMarginAcross;
    const float roomH = window.height - kMarginDown;
    const float sx = boardW > roomW ? roomW / boardW : 1.f;
    const float sy = boardH > roomH ? roomH / boardH : 1.f;
    return std::min(sx, sy);
}

engine::Color3B ThemeText() {
    return PlayerInfo::share()->GetFontColor();
}

// A tappable picture item showing the frame `picture` tinted `tint`.
engine::RefPtr<engine::MenuItem> PictureItem(const char* picture, engine::Color3B tint,
                                             engine::MenuItem::Callback handler) {
    engine::RefPtr<engine::Sprite> face = CreateButtonFace(picture);
    if (face) {
        face->setColor(tint);
    }
    return engine::MenuItem::create(std::move(face), std::move(handler));
}

// The swatches' box on screen (the palette itself is window-sized).
engine::Rect SwatchesBox(const engine::Node& palette) {
    float minX = 0.f;
    float minY = 0.f;
    float maxX = 0.f;
    float maxY = 0.f;
    bool first = true;
    for (const engine::RefPtr<engine::Node>& swatch : palette.children()) {
        const engine::Rect box = swatch->worldBoundingBox();
        minX = first ? box.minX() : std::min(minX, box.minX());
        minY = first ? box.minY() : std::min(minY, box.minY());
        maxX = first ? box.maxX() : std::max(maxX, box.maxX());
        maxY = first ? box.maxY() : std::max(maxY, box.maxY());
        first = false;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// How far `box` has to move to lie inside `area`, along each axis only as
// far as needed.
engine::Vec2 ShiftInto(const engine::Rect& box, const engine::Rect& area) {
    const auto along = [](float low, float high, float areaLow, float areaHigh) {
        if (low < areaLow) {
            return areaLow - low;
        }
        return high > areaHigh ? areaHigh - high : 0.f;
    };
    return {along(box.minX(), box.maxX(), area.minX(), area.maxX()),
            along(box.minY(), box.maxY(), area.minY(), area.maxY())};
}

// Marks the campaign level in play solved and saves; a tutorial board is
// saved as it is.
void RecordSolve(PlayerInfo& player) {
    const bool campaign = player.curStage >= 0 && player.curStage < PlayerInfo::kStageCount &&
                          player.curLevel >= 0 && player.curLevel < PlayerInfo::kLevelsPerStage;
    if (campaign) {
        player.levelSolved[player.curStage][player.curLevel] = 1;
    }
    player.Save();
}

}  // namespace

// ---- creation --------------------------------------------------------------------

engine::RefPtr<GameScene> GameScene::create() {
    engine::RefPtr<GameScene> scene(new GameScene());
    if (!scene->init()) {
        return nullptr;
    }
    return scene;
}

engine::RefPtr<GameScene> GameScene::createDaily(const levels::GeneratedBoard& board) {
    puzzle::ClearBoardCells();
    puzzle::WriteBoard(board.Grid());
    engine::RefPtr<GameScene> scene(new GameScene());
    scene->isDaily = true;
    if (!scene->init()) {
        return nullptr;
    }
    return scene;
}

GameScene::GameScene() {
    std::srand(static_cast<unsigned>(engine::Director::instance().nowSeconds()));
}

bool GameScene::init() {
    PlayerInfo* player = PlayerInfo::share();
    if (player == nullptr) {
        return false;
    }
    if (!isDaily) {
        LevelScript::Share()->initWhichLevel(player->curStage, player->curLevel);
    }
    setKeyboardEnabled(true);
    tutorialStep = 0;
    isTutorial = !isDaily && player->curLevel < 0;
    LoadPuzzleMenu();
    if (isTutorial) {
        menuCallbackTutorialNext(nullptr);
    }
    return true;
}

// ---- board -----------------------------------------------------------------------

int GameScene::CellCount() {
    return puzzle::BoardCellCount();
}

bool GameScene::IsCellIndex(int index) {
    return index >= 0 && index < CellCount();
}

bool GameScene::IsShownColourCell(int index) {
    return blockType[index] == puzzle::kColourCell && blockIconInsertType[index] >= 0;
}

engine::Menu* GameScene::board() const {
    return dynamic_cast<engine::Menu*>(childByTag(kBoardTag));
}

engine::Menu* GameScene::palette() const {
    if (auto* open = dynamic_cast<engine::Menu*>(childByTag(kPaletteTag))) {
        return open;
    }
    return g_pStartLayer != nullptr && isRunning() ? g_pStartLayer->raisedPalette() : nullptr;
}

void GameScene::ClosePalette() {
    if (engine::Menu* open = palette()) {
        open->removeFromParent();
    }
}

void GameScene::onExit() {
    // A palette drawn on the main layer goes with its board.
    if (g_pStartLayer != nullptr) {
        if (engine::Menu* raised = g_pStartLayer->raisedPalette()) {
            raised->removeFromParent();
        }
    }
    engine::Layer::onExit();
}

void GameScene::LoadPuzzleMenu() {
    // A board laid out is a fresh one: nothing revealed, checked or drawn yet,
    // and no colour of the player's left from before.
    std::fill(std::begin(cellViews), std::end(cellViews), CellView{});
    std::fill(std::begin(blockIconInputType), std::end(blockIconInputType), puzzle::kNoColour);
    history.forget();
    cursor = -1;

    const engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    addChild(menu, 0, kBoardTag);
    menu->setOpacity(0);
    menu->runAction(engine::FadeIn::create(kBoardFadeIn));

    const engine::Color3B text = ThemeText();
    for (int index = 0; index < CellCount(); ++index) {
        if (IsShownColourCell(index)) {
            engine::RefPtr<engine::MenuItem> cell = PictureItem(
                "cel_21.png", text, [this](engine::Node* sender) { menuCallbackClickBox(sender); });
            cell->setPosition(CellCentre(index));
            cell->setCascadeColorEnabled(false);
            menu->addChild(cell, 0, index);
            cell->setScale(theme::kCellScale);
            if (cursor < 0) {
                cursor = index;
            }
        } else if (blockType[index] == puzzle::kClueCell) {
            engine::RefPtr<engine::Sprite> clue = CreateSpriteA("cell_hint.png", true);
            if (!clue) {
                continue;
            }
            clue->setPosition(CellCentre(index));
            clue->setScale(theme::kCellScale);
            menu->addChild(clue, 0, index);
            FixHintItem(clue.get());
        }
    }
    DrawBoard();

    const engine::Size window = flow::Window().size();
    boardScale = FitScale(window, block_horizontalNo, block_verticalNo);
    menu->setScale(boardScale);
    menu->setPosition(window.width / 2.f, window.height / 2.f + (isTutorial ? kTutorialLift : 0.f));
    menu->setEnabled(!isTutorial);
}

void GameScene::FixHintItem(engine::Node* clueSprite) {
    if (clueSprite == nullptr || !IsCellIndex(clueSprite->tag())) {
        return;
    }
    int counts[puzzle::kColourCount] = {};
    LevelScript::Share()->GetColorNumber(blockIconInsertType, clueSprite->tag(), counts[0],
                                         counts[1], counts[2], counts[3]);
    // Top-left, top-right, bottom-left, bottom-right quarter of the 120-unit picture.
    constexpr engine::Vec2 kSpots[puzzle::kColourCount] = {
        {30.f, 90.f}, {90.f, 90.f}, {30.f, 30.f}, {90.f, 30.f}};
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        engine::RefPtr<engine::Label> label =
            engine::Label::create(int2str(counts[colour]), theme::kFontFile, kClueLabelSize);
        label->setPosition(kSpots[colour]);
        clueSprite->addChild(label);
    }
}

void GameScene::SetEnabled(bool enabled) {
    if (engine::Menu* menu = board()) {
        menu->setEnabled(enabled);
        // An open palette stays open but answers only with the board: no
        // colour is chosen under the pause panel or on a solved board.
        if (engine::Menu* open = palette()) {
            open->setEnabled(enabled);
        }
    }
}

// ---- taps ------------------------------------------------------------------------

void GameScene::menuCallbackClickBox(engine::Node* sender) {
    if (sender == nullptr || !IsCellIndex(sender->tag())) {
        return;
    }
    const int index = sender->tag();
    if (g_pStartLayer != nullptr && g_pStartLayer->hintMode != 0) {
        g_pStartLayer->hintMode = 0;
        if (PlayerInfo::share()->hintCount >= 1) {
            SpendHint(index);
            return;
        }
        g_pStartLayer->UpdateHints();
    }

    PlayEffect("pop.mp3");
    if (engine::Menu* open = palette()) {
        const int openFor = open->userValue();
        ClosePalette();
        if (openFor == index) {
            DrawCursor();
            return;
        }
    }
    OpenPalette(index);
}

void GameScene::SpendHint(int index) {
    PlayerInfo* player = PlayerInfo::share();
    player->hintCount -= 1;
    player->Save();
    PlayEffect(theme::kClickSound);
    PutColour(index, blockIconInsertType[index]);
    // The hint is spent: its fill is not taken back, nor anything before it.
    history.forget();
    AfterChange();
    if (g_pStartLayer != nullptr) {
        g_pStartLayer->UpdateHints();
    }
}

void GameScene::OpenPalette(int index) {
    const engine::RefPtr<engine::Menu> palette = engine::Menu::create();
    addChild(palette, 0, kPaletteTag);
    palette->setUserValue(index);
    cursor = index;

    // The origin sits on the cell's centre on screen, up to the whole-number cut.
    const engine::Size window = flow::Window().size();
    const engine::Vec2 centre = CellCentre(index);
    const float halfW = window.width / 2.f;
    const float halfH = window.height / 2.f;
    const float px = static_cast<float>(static_cast<int>(centre.x + halfW));
    const float py = static_cast<float>(static_cast<int>(centre.y + halfH));
    palette->setScale(boardScale);
    palette->setPosition(halfW + boardScale * (px - halfW), halfH + boardScale * (py - halfH));

    const engine::Color3B text = ThemeText();
    for (int colour = 0; colour < puzzle::kColourCount; ++colour) {
        engine::RefPtr<engine::MenuItem> swatch = PictureItem(
            "cel_11.png", text, [this](engine::Node* sender) { menuCallbackSelectColor(sender); });
        swatch->setPosition(-90.f + 60.f * static_cast<float>(colour), 90.f);
        palette->addChild(swatch, 0, colour);
        swatch->setUserValue(index);
        if (engine::RefPtr<engine::Sprite> inner = CreateSpriteA("cel_12.png", true)) {
            const engine::Size face = swatch->contentSize();
            inner->setPosition(face.width * 0.5f, face.height * 0.5f);
            swatch->addChild(inner, -1, tags::BoardCell::kFillTag);
        }
        swatch->setScale(kSwatchScale);
    }
    const engine::Rect box = SwatchesBox(*palette);
    palette->setPosition(palette->position() +
                         ShiftInto(box, engine::Rect{0.f, 0.f, window.width, window.height}));
    if (g_pStartLayer != nullptr && g_pStartLayer->ReachesPlayBar(SwatchesBox(*palette))) {
        removeChild(palette.get());
        g_pStartLayer->RaisePalette(palette);
    }
    const int held = blockIconInputType[index];
    focusedSwatch = held >= 0 && held < puzzle::kColourCount ? held : 0;
    DrawPalette();
    DrawCursor();
}

void GameScene::menuCallbackSelectColor(engine::Node* sender) {
    if (sender == nullptr || !IsCellIndex(sender->userValue())) {
        return;
    }
    ChooseColour(sender->userValue(), sender->tag());
}

void GameScene::ChooseColour(int index, int colour) {
    PlayEffect(theme::kClickSound);
    const int before = blockIconInputType[index];
    // The colour the cell holds again clears it.
    if (colour == before) {
        PutColour(index, puzzle::kNoColour);
    } else if (colour >= 0 && colour < puzzle::kColourCount) {
        PutColour(index, colour);
    }
    if (blockIconInputType[index] != before) {
        history.record({index, before, blockIconInputType[index]});
    }
    ClosePalette();
    AfterChange();
    DrawCursor();
}

void GameScene::AfterChange() {
    if (CheckSolve()) {
        history.forget();
    }
    if (g_pStartLayer != nullptr) {
        g_pStartLayer->UpdateUndo(history.canUndo());
    }
}

// ---- solve ------------------------------------------------------------------------

bool GameScene::CheckSolve() {
    const bool solved = puzzle::CheckClues([this](int index, bool met) {
        cellViews[index].met = met;
        DrawCell(index);
    });
    if (!solved) {
        return false;
    }

    SetEnabled(false);
    if (isDaily) {
        const int seconds = daily_play::RecordSolve();
        if (g_pStartLayer != nullptr) {
            g_pStartLayer->LoadDailySolvedMenu(seconds);
        }
        return true;
    }
    RecordSolve(*PlayerInfo::share());
    if (g_pStartLayer != nullptr) {
        g_pStartLayer->LoadCompletedMenu();
    }
    return true;
}
