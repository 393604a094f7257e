#include "bench/game/ScreenRoutes.h"

#include <cmath>  // std::hypot for the cell nearest the centre

#include "puzzle/Board.h"
#include "puzzle/Catalogue.h"
#include "screens/CCAlert.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"

namespace bench {
namespace {

constexpr int kStageThree = 2;
constexpr int kPlayButtonTag = 8;
constexpr int kMoreGamesButtonTag = 14;
// Splash (2.5 s) and the fade to the main scene (0.5 s), with room to spare.
constexpr double kLongestStart = 10.0;
// Longer than any slide (0.3 s); goTo then waits until the screen is at rest.
constexpr double kSettle = 1.0;
// The completion panel waits 1 s, slides in 0.5 s, waits 0.5 s, then the
// advertising step may add its button.
constexpr double kPanelArrival = 2.5;

bool isColourCell(int index) {
    return blockType[index] == 1 && blockIconInsertType[index] >= 0;
}

std::vector<engine::Node*> colourCells(const engine::Node& board) {
    std::vector<engine::Node*> cells;
    for (const engine::RefPtr<engine::Node>& child : board.children()) {
        if (child->tag() >= 0 && child->tag() < puzzle::kMaxCells && isColourCell(child->tag())) {
            cells.push_back(child.get());
        }
    }
    return cells;
}

engine::Node* fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

engine::Node* toMainMenu(GameSession& session, std::string& error) {
    if (!session.launch()) {
        return fail(error, "the game did not launch (build the pexiro_assets target?)");
    }
    for (int frame = 0; frame < kLongestStart * 60 && (GameSession::startLayer() == nullptr ||
                                                       GameSession::director().isFading());
         ++frame) {
        session.runFrames(1);
    }
    session.runSeconds(kSettle);
    engine::Node* menu = GameSession::find(GameSession::startLayer(), {StartLayer::kMainMenuTag});
    return menu != nullptr ? menu : fail(error, "no main menu after the splash");
}

engine::Node* toLevelPage(GameSession& session, std::string& error) {
    engine::Node* menu = toMainMenu(session, error);
    if (menu == nullptr) {
        return nullptr;
    }
    if (!session.tapNode(menu->childByTag(kPlayButtonTag))) {
        return fail(error, "no play button on the main menu");
    }
    session.runSeconds(kSettle);
    engine::Node* page = GameSession::find(GameSession::startLayer(), {StartLayer::kStagePageTag});
    return page != nullptr ? page : fail(error, "no stage page after the play button");
}

// The board of stage 3's largest level, chosen from its page by a player who
// has solved everything before it.
GameScene* toLargestBoard(GameSession& session, std::string& error) {
    const int level = largestStageThreeBoard();
    if (level < 0) {
        fail(error, "stage 3 has no 8 x 9 board");
        return nullptr;
    }
    if (toLevelPage(session, error) == nullptr) {
        return nullptr;
    }
    PlayerInfo& record = *PlayerInfo::share();
    for (int stage = 0; stage < kStageThree; ++stage) {
        for (std::uint8_t& solved : record.levelSolved[stage]) {
            solved = 1;
        }
    }
    for (int earlier = 0; earlier < level; ++earlier) {
        record.levelSolved[kStageThree][earlier] = 1;
    }
    StartLayer& layer = *GameSession::startLayer();
    for (int stage = 0; stage < kStageThree; ++stage) {
        layer.menuCallbackNextStage(nullptr);
        session.runSeconds(kSettle);
    }
    // The level's button of the list: only its tag reaches the handler.
    engine::RefPtr<engine::Node> button = engine::Node::create();
    button->setTag(level);
    layer.menuCallbackSelLvl(button.get());
    session.runSeconds(kSettle);
    auto* board = dynamic_cast<GameScene*>(layer.childByTag(StartLayer::kGameSceneTag));
    if (board == nullptr || board->childByTag(GameScene::kBoardTag) == nullptr) {
        fail(error, "no board after choosing the level");
        return nullptr;
    }
    return board;
}

engine::Node* toBoardWithPalette(GameSession& session, std::string& error) {
    GameScene* view = toLargestBoard(session, error);
    if (view == nullptr) {
        return nullptr;
    }
    const engine::Node& board = *view->childByTag(GameScene::kBoardTag);
    const engine::Size window = GameSession::director().designSize();
    engine::Node* nearest = nullptr;
    float nearestDistance = 1e9f;
    for (engine::Node* cell : colourCells(board)) {
        const engine::Rect box = cell->worldBoundingBox();
        const float distance =
            std::hypot(box.origin.x + box.size.width * 0.5f - window.width * 0.5f,
                       box.origin.y + box.size.height * 0.5f - window.height * 0.5f);
        if (distance < nearestDistance) {
            nearest = cell;
            nearestDistance = distance;
        }
    }
    session.tapNode(nearest);
    session.runSeconds(kSettle);
    return view->childByTag(GameScene::kPaletteTag) != nullptr
               ? view
               : fail(error, "no palette after tapping a cell");
}

engine::Node* toCompletion(GameSession& session, std::string& error) {
    GameScene* view = toLargestBoard(session, error);
    if (view == nullptr) {
        return nullptr;
    }
    StartLayer& layer = *GameSession::startLayer();
    const std::vector<engine::Node*> cells = colourCells(*view->childByTag(GameScene::kBoardTag));
    PlayerInfo::share()->hintCount = static_cast<std::int32_t>(cells.size());
    for (engine::Node* cell : cells) {
        layer.hintMode = 1;  // as the hint button arms it
        session.tapNode(cell);
    }
    session.runSeconds(kPanelArrival);
    engine::Node* panel = layer.childByTag(StartLayer::kCompletionTag);
    return panel != nullptr ? panel : fail(error, "no completion panel after the last hint");
}

engine::Node* toAlertOverMenu(GameSession& session, std::string& error) {
    engine::Node* menu = toMainMenu(session, error);
    if (menu == nullptr) {
        return nullptr;
    }
    if (!session.tapNode(menu->childByTag(kMoreGamesButtonTag))) {
        return fail(error, "no more-games button on the main menu");
    }
    session.runSeconds(kSettle);
    engine::Node* panel = GameSession::find(
        GameSession::startLayer(), {StartLayer::kAlertMoreGames, CCAlert::kButtonGroupTag});
    return panel != nullptr ? panel : fail(error, "no alert after the more-games button");
}

}  // namespace

const char* screenName(GameScreen screen) {
    switch (screen) {
        case GameScreen::MainMenu:
            return "MainMenu";
        case GameScreen::LevelPage:
            return "LevelPage";
        case GameScreen::BoardPalette:
            return "BoardPalette";
        case GameScreen::Completion:
            return "Completion";
        case GameScreen::AlertOverMenu:
            return "AlertOverMenu";
    }
    return "?";
}

engine::Node* goTo(GameSession& session, GameScreen screen, std::string& error) {
    engine::Node* group = nullptr;
    switch (screen) {
        case GameScreen::MainMenu:
            group = toMainMenu(session, error);
            break;
        case GameScreen::LevelPage:
            group = toLevelPage(session, error);
            break;
        case GameScreen::BoardPalette:
            group = toBoardWithPalette(session, error);
            break;
        case GameScreen::Completion:
            group = toCompletion(session, error);
            break;
        case GameScreen::AlertOverMenu:
            group = toAlertOverMenu(session, error);
            break;
    }
    if (group != nullptr && !session.settle()) {
        return fail(error, std::string(screenName(screen)) + " never came to rest");
    }
    return group;
}

int largestStageThreeBoard() {
    int best = -1;
    int bestCells = -1;
    for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
        const puzzle::BoardRecord* record = puzzle::CampaignBoard(kStageThree, level);
        if (record == nullptr || record->grid.width != 8 || record->grid.height != 9) {
            continue;
        }
        int shown = 0;
        for (char mark : record->grid.cells) {
            shown += mark != puzzle::kNoCellMark ? 1 : 0;
        }
        if (shown > bestCells) {
            best = level;
            bestCells = shown;
        }
    }
    return best;
}

}  // namespace bench
