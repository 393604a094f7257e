/*
 * Plays the game from its launch to a chosen screen by tapping its own buttons, and returns the
 * node that holds that screen's content. goTo() finds the route in a table, runs it and waits
 * until the screen is at rest. The routes build on one another: the level page starts from the
 * main menu, and the board and completion routes start from the level page. Each route launches
 * the game itself, so it needs a session that has not been launched. A failed step returns null
 * and leaves its reason in the error string, which the later steps pass on unchanged.
 */
#include "bench/game/ScreenRoutes.h"

#include <cmath>  // std::hypot for the cell nearest the centre
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/core/TableView.h"
#include "puzzle/Board.h"
#include "puzzle/Catalogue.h"
#include "screens/CCAlert.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"

namespace bench {
namespace {

// Stages count from 0 here, so stage 3 has index 2.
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

// Reads the game's global block tables without a range check; the caller must make sure that the
// index is a valid cell.
bool isColourCell(int index) {
    return blockType[index] == 1 && blockIconInsertType[index] >= 0;
}

std::vector<engine::Node*> colourCells(const engine::Node& board) {
    std::vector<engine::Node*> cells;
    for (const engine::RefPtr<engine::Node>& child : board.children()) {
        // The range test comes first because the tag serves as an index into the block tables, and
        // the board may have children that are not cells.
        if (child->tag() >= 0 && child->tag() < puzzle::kMaxCells && isColourCell(child->tag())) {
            cells.push_back(child.get());
        }
    }
    return cells;
}

// The first node below `root`, depth first, of type T that `wanted` accepts.
template <class T, class Wanted>
const engine::Node* findIn(const engine::Node* root, const Wanted& wanted) {
    // Accepting null lets searches be nested: a missing page gives a null list, then a null
    // button, and tapNode() reports that as false.
    if (root == nullptr) {
        return nullptr;
    }
    for (const engine::RefPtr<engine::Node>& child : root->children()) {
        // A match is returned before its own children are searched, and the root itself is never
        // tested.
        if (dynamic_cast<const T*>(child.get()) != nullptr && wanted(*child)) {
            return child.get();
        }
        if (const engine::Node* found = findIn<T>(child.get(), wanted)) {
            return found;
        }
    }
    return nullptr;
}

// The child of `parent` with `tag`; null without a parent.
engine::Node* child(const engine::Node* parent, int tag) {
    return parent != nullptr ? parent->childByTag(tag) : nullptr;
}

// Returns null so that a route can record the reason and give up in one expression.
engine::Node* fail(std::string& error, std::string reason) {
    error = std::move(reason);
    return nullptr;
}

engine::Node* toMainMenu(GameSession& session, std::string& error) {
    if (!session.launch()) {
        return fail(error, "the game did not launch (build the pexiro_assets target?)");
    }
    // Runs at most 600 frames. The main layer can already be present while the fade still runs, so
    // both conditions must hold; if time runs out, the menu lookup below decides.
    for (int frame = 0; frame < kLongestStart * 60 && (GameSession::startLayer() == nullptr ||
                                                       GameSession::director().isFading());
         ++frame) {
        session.runFrames(1);
    }
    session.runSeconds(kSettle);
    engine::Node* menu = child(GameSession::startLayer(), StartLayer::kMainMenuTag);
    return menu != nullptr ? menu : fail(error, "no main menu after the splash");
}

// From the main menu at rest, a tap on its button `tag`; false with the reason
// when there is no menu or no such button.
bool tapOnMainMenu(GameSession& session, int tag, const char* button, std::string& error) {
    engine::Node* menu = toMainMenu(session, error);
    if (menu == nullptr) {
        return false;
    }
    if (!session.tapNode(menu->childByTag(tag))) {
        fail(error, std::string("no ") + button + " button on the main menu");
        return false;
    }
    session.runSeconds(kSettle);
    return true;
}

engine::Node* toLevelPage(GameSession& session, std::string& error) {
    if (!tapOnMainMenu(session, kPlayButtonTag, "play", error)) {
        return nullptr;
    }
    engine::Node* page = child(GameSession::startLayer(), StartLayer::kStagePageTag);
    return page != nullptr ? page : fail(error, "no stage page after the play button");
}

// The board of stage 3's largest level, chosen from its page by a player who
// has solved everything before it.
GameScene* toLargestBoard(GameSession& session, std::string& error) {
    // Checked before the launch, so missing board data fails at once.
    const int level = largestStageThreeBoard();
    if (level < 0) {
        fail(error, "stage 3 has no 8 x 9 board");
        return nullptr;
    }
    if (toLevelPage(session, error) == nullptr) {
        return nullptr;
    }
    // The record is filled in only after the launch and before the pages are turned, because the
    // list scrolls by what is solved. With all of stages 1 and 2 and the earlier levels of stage 3
    // marked, the chosen level is the first unsolved one.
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
    // Two steps lead from the first stage's page to the third; each slide must end before the next
    // call.
    for (int stage = 0; stage < kStageThree; ++stage) {
        layer.menuCallbackNextStage(nullptr);
        session.runSeconds(kSettle);
    }
    // The list opens scrolled to the row of the first unsolved level.
    const engine::Node* list = findIn<engine::TableView>(child(&layer, StartLayer::kStagePageTag),
                                                         [](const engine::Node&) { return true; });
    // The search stays inside the list, since a menu item elsewhere could carry the same number as
    // its tag.
    const engine::Node* button = findIn<engine::MenuItem>(
        list, [level](const engine::Node& node) { return node.tag() == level; });
    if (!session.tapNode(button)) {
        fail(error, "no button of level " + std::to_string(level + 1) + " in stage 3's list");
        return nullptr;
    }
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
    // Stays null when the board has no colour cell; the tap then does nothing and the missing
    // palette is reported.
    engine::Node* nearest = nullptr;
    float nearestDistance = 1e9f;
    for (engine::Node* cell : colourCells(board)) {
        const engine::Rect box = cell->worldBoundingBox();
        const float distance =
            std::hypot(box.origin.x + box.size.width * 0.5f - window.width * 0.5f,
                       box.origin.y + box.size.height * 0.5f - window.height * 0.5f);
        // The strict comparison keeps the first of several cells at the same distance.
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
    // The cells are collected before the first tap, so these plain pointers rely on the board
    // keeping its nodes while the hints are played.
    const std::vector<engine::Node*> cells = colourCells(*view->childByTag(GameScene::kBoardTag));
    // One hint for each cell to be filled, so that the supply lasts to the final tap.
    PlayerInfo::share()->hintCount = static_cast<std::int32_t>(cells.size());
    for (engine::Node* cell : cells) {
        // Set again before every tap, so each cell is tapped in hint mode whatever the tap before
        // left behind.
        layer.hintMode = 1;  // as the hint button arms it
        session.tapNode(cell);
    }
    session.runSeconds(kPanelArrival);
    engine::Node* panel = layer.childByTag(StartLayer::kCompletionTag);
    return panel != nullptr ? panel : fail(error, "no completion panel after the last hint");
}

engine::Node* toAlertOverMenu(GameSession& session, std::string& error) {
    if (!tapOnMainMenu(session, kMoreGamesButtonTag, "more-games", error)) {
        return nullptr;
    }
    // The inner lookup may give null, which the outer one passes on, so a missing alert and a
    // missing button group end in the same error.
    engine::Node* panel = child(child(GameSession::startLayer(), StartLayer::kAlertMoreGames),
                                CCAlert::kButtonGroupTag);
    return panel != nullptr ? panel : fail(error, "no alert after the more-games button");
}

// The name serves both the benchmark's title and the error text of goTo().
struct Route {
    GameScreen screen;
    const char* name;
    engine::Node* (*go)(GameSession&, std::string&);
};

// A new screen needs a row here; without one screenName() gives "?" and goTo() fails.
constexpr Route kRoutes[] = {
    {GameScreen::MainMenu, "MainMenu", toMainMenu},
    {GameScreen::LevelPage, "LevelPage", toLevelPage},
    {GameScreen::BoardPalette, "BoardPalette", toBoardWithPalette},
    {GameScreen::Completion, "Completion", toCompletion},
    {GameScreen::AlertOverMenu, "AlertOverMenu", toAlertOverMenu},
};

const Route* routeTo(GameScreen screen) {
    for (const Route& route : kRoutes) {
        if (route.screen == screen) {
            return &route;
        }
    }
    return nullptr;
}

}  // namespace

const char* screenName(GameScreen screen) {
    const Route* route = routeTo(screen);
    return route != nullptr ? route->name : "?";
}

engine::Node* goTo(GameSession& session, GameScreen screen, std::string& error) {
    const Route* route = routeTo(screen);
    if (route == nullptr) {
        return fail(error, "no way to that screen");
    }
    engine::Node* group = route->go(session, error);
    // Waiting needs the session's own counting sink, so a renderer may be set only after goTo()
    // has returned. A null group skips the wait and keeps the route's own reason.
    if (group != nullptr && !session.settle()) {
        return fail(error, std::string(route->name) + " never came to rest");
    }
    return group;
}

// Picks the 8 x 9 board with the most visible cells, or -1 when the stage has none. On a tie the
// lowest level wins: with 70, 72 and 72 cells the second is taken.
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
            // Marks for "no cell" are left out, so a full grid counts 72.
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
