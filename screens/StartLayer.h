// The main layer: the one layer of the main scene, parent of every screen
// after the splash: the main menu, the level screen and its stage page, the
// board view with the play bar and the pause panel, the completion panel,
// the alerts and the rate prompt. Reached everywhere through g_pStartLayer.
//
// Index (where each group of operations is implemented)
//   StartLayer.cpp             set-up, background, main menu, back key, alert answers
//   StartLayerPlay.cpp         play bar, hints, rewarded video, pause, replay, home
//   StartLayerLevels.cpp       level screen, stage pages, level choice
//   StartLayerCompletion.cpp   completion panel, advertising step, next level
//   StartLayerKeys.cpp         keys: focus ring, play bar keys, key help, raised palette
//   RewardedHint.cpp           the rewarded video for a hint (rewarded_hint)
//   StagePages.cpp             the stage pages of the level screen (stage_pages)
//   StartLayerDaily.cpp        daily page, making a board of the day, its solved panel
#pragma once

#include <memory>

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/TableView.h"
#include "screens/CCAlert.h"
#include "screens/ScreenFocus.h"
#include "screens/Tags.h"

class DailyBoardJob;
class GameScene;

// The tags of its children, kMainMenuTag to kGameSceneTag and the alert
// identifiers, come from tags::MainLayer (screens/Tags.h).
class StartLayer : public engine::Layer,
                   public CCAlertDelegate,
                   public engine::TableViewDelegate,
                   public tags::MainLayer {
  public:
    static engine::RefPtr<StartLayer> create();

    const char* className() const override { return "StartLayer"; }

    // ---- the screens in place (StartLayer.cpp) ------------------------------------
    // Each is null while it is not shown; one sliding away is not found.
    engine::Menu* mainMenu() const;
    engine::Menu* levelScreen() const;
    engine::Menu* stagePage() const;
    engine::Menu* playBar() const;
    engine::Menu* completionPanel() const;
    engine::Menu* dailyPage() const;
    GameScene* gameScene() const;
    // The alert with identifier `id` (kAlertNoMoreHint ... kAlertMoreGames)
    // until it is answered.
    CCAlert* shownAlert(int id) const;

    // ---- main menu (StartLayer.cpp) ---------------------------------------------
    void LoadMainMenu();
    void UpdateCompleted();
    void SetBg(engine::Color3B colour);
    void menuCallbackStartGame(engine::Node* sender);
    void menuCallbackBtnFunc(engine::Node* sender);
    void onAlertOk(CCAlert* alert) override;
    void onAlertCancel(CCAlert* alert) override;
    void onKeyReleased(int keyCode) override;

    // ---- play bar, hints, pause (StartLayerPlay.cpp) ----------------------------
    void LoadGameMenu();
    void UpdateHints();
    void CloseTutoial();  // spelt so on purpose (docs/architecture.md, Names)
    void menuCallbackPause(engine::Node* sender);
    void menuCallbackHint(engine::Node* sender);
    void menuCallbackReplay(engine::Node* sender);
    void menuCallbackCloseResult(engine::Node* sender);
    // Resume from the pause panel, or next level from the completion panel.
    void menuCallbackNextLevel(engine::Node* sender);
    // Polls the host for a watched rewarded video (rewarded_hint::Poll) and
    // keeps the focus ring on its button.
    void update(float dt) override;
    // The play bar's undo button shows while `canUndo`.
    void UpdateUndo(bool canUndo);
    void menuCallbackUndo(engine::Node* sender);
    // The pause button of the play bar (none in the tutorial), or null.
    engine::MenuItem* pauseButton() const;

    // ---- keys (StartLayerKeys.cpp) -------------------------------------------------
    bool onKeyPressed(int keyCode) override;
    // An alert or the key help lies over the board: it takes no keys.
    bool CoversBoard() const;
    ScreenFocus& focus() { return focus_; }
    // A board's palette that reaches into the play bar, drawn above it.
    engine::Menu* raisedPalette() const;
    void RaisePalette(engine::RefPtr<engine::Menu> palette);
    // Whether `box` (window design units) meets anything the play bar shows.
    bool ReachesPlayBar(const engine::Rect& box) const;

    // ---- level selection (StartLayerLevels.cpp) ----------------------------------
    void LoadLevelMenu(int stage);
    void LoadStageMenu();
    void menuCallbackCloseLvl(engine::Node* sender);
    void menuCallbackNextStage(engine::Node* sender);
    void menuCallbackPrevStage(engine::Node* sender);
    void menuCallbackSelLvl(engine::Node* sender);

    // ---- completion (StartLayerCompletion.cpp) -----------------------------------
    void LoadCompletedMenu();
    // A completion panel's arrival: the finish sound, the panel sliding in
    // after a second, then the advertising step; the play bar stops taking
    // taps.
    void BringInCompletionPanel(engine::Menu& panel);
    void actionShowAds(engine::Node* sender);
    void AskRward(engine::Node* sender);  // spelt so on purpose (docs/architecture.md, Names)

    // ---- boards of the day (StartLayerDaily.cpp) ---------------------------------
    void LoadDailyMenu();
    void menuCallbackCloseDaily(engine::Node* sender);
    // A row of the daily page: that difficulty's board of the day.
    void menuCallbackDailyBoard(engine::Node* sender);
    // The solved panel of a board of the day (in the completion panel's
    // place): the time it took, the streak, another board, home.
    void LoadDailySolvedMenu(int seconds);
    void menuCallbackAnotherBoard(engine::Node* sender);
    // The session's board of the day afresh under a new play bar.
    void ShowDailyBoard();

    // The level list's delegate callbacks do nothing.
    void scrollViewDidScroll(engine::TableView&) override {}
    void tableCellTouched(engine::TableView&, engine::TableViewCell&) override {}
    void tableCellHighlight(engine::TableView&, engine::TableViewCell&) override {}
    void tableCellUnhighlight(engine::TableView&, engine::TableViewCell&) override {}

    // The stage shown by the level screen, 0..3 (-1 and 5 slide the page out).
    int stageIndex = 0;
    // 1: the next tap on a colour cell spends a hint.
    int hintMode = 0;

  protected:
    ~StartLayer() override;

  private:
    bool init();
    // Any touch hides the focus ring and the board's cursor.
    void WatchTouches();
    // Puts up "preparing the board" and starts making the session's board.
    void StartDailyBoard();
    // Once a frame: a board made is shown in place of the page or panel.
    void PollDailyBoard();

    std::unique_ptr<DailyBoardJob> dailyJob_;

    ScreenFocus focus_{*this};
};

// The live main layer; set at the start of its set-up and never cleared.
extern StartLayer* g_pStartLayer;
