// Every child tag of the game's screens, one group per parent. A tag picks a
// child among its siblings only, so one value can serve under two parents
// (19 is the main layer's background and every screen group's container; 17
// the main menu's container and the logo inside it; 16 three children of
// three parents). The values are what the state dumps and the end-to-end
// scripts name: change none of them.
//
// A class that is the parent takes its group's names as its own by deriving
// from it (StartLayer::kPlayBarTag is tags::MainLayer::kPlayBarTag).
//
// A child on its way out (a screen sliding away, a tutorial step text, an
// answered alert) takes theme::kLeavingTag until it is removed, so that no
// look-up finds it.
#pragma once

#include "services/Theme.h"

namespace tags {

// ---- the splash and the main layer ---------------------------------------------------

// Children of the splash layer, InitWorld.
struct Splash {
    static constexpr int kBackgroundTag = 0;
    static constexpr int kLogoTag = 1;
};

// Children of the main layer, StartLayer: its screens, its background and
// its alerts, each alert tagged with its identifier. The rate prompt's layer
// keeps no tag. The focus ring, a palette drawn above the play bar and the
// key help panel are there only while shown.
struct MainLayer {
    static constexpr int kMainMenuTag = 0;
    static constexpr int kLevelScreenTag = 1;
    static constexpr int kStagePageTag = 2;
    static constexpr int kDailyPageTag = 3;
    static constexpr int kPlayBarTag = 5;
    static constexpr int kCompletionTag = 6;
    static constexpr int kPauseTag = 7;
    static constexpr int kBackgroundTag = 19;
    static constexpr int kAlertNoMoreHint = 22;
    static constexpr int kAlertAskReward = 23;
    static constexpr int kAlertExit = 26;
    static constexpr int kAlertMoreGames = 27;
    static constexpr int kFocusRingTag = 30;
    static constexpr int kRaisedPaletteTag = 31;
    static constexpr int kKeyHelpTag = 32;
    // "Preparing the board" while a board of the day is being made.
    static constexpr int kPreparingTag = 33;
    static constexpr int kGameSceneTag = 9999;
    static constexpr int kLeavingTag = theme::kLeavingTag;
};

// ---- the main menu -------------------------------------------------------------------

// Children of the main menu (MainLayer::kMainMenuTag): its buttons and the
// inert container item.
struct MainMenu {
    static constexpr int kPlayTag = 8;
    static constexpr int kDailyTag = 10;
    static constexpr int kAchievementsTag = 11;
    static constexpr int kSoundTag = 12;
    static constexpr int kHelpTag = 13;
    static constexpr int kMoreGamesTag = 14;
    static constexpr int kDayNightTag = 15;
    static constexpr int kColourMarksTag = 16;
    static constexpr int kContainerTag = 17;
};

// Children of the main menu's container (MainMenu::kContainerTag).
struct MainMenuContainer {
    static constexpr int kLogoTag = 17;
    static constexpr int kCompletedLabelTag = 18;
};

// ---- the screen groups: level screen, stage page, play bar, pause, completion ---------

// Children of every screen group the main layer slides in (the level screen,
// the stage page, the play bar, the pause and completion panels): the inert
// container item that holds the group's pictures and texts.
struct ScreenGroup {
    static constexpr int kContainerTag = 19;
};

// Children of the level screen's container.
struct LevelScreenContainer {
    static constexpr int kStageMarkTag = 20;
};

// Children of the play bar (MainLayer::kPlayBarTag). The undo button is
// there only while there is something to undo.
struct PlayBar {
    static constexpr int kHintTag = 16;
    static constexpr int kUndoTag = 17;
};

// Children of the hint button's face (PlayBar::kHintTag).
struct HintButtonFace {
    static constexpr int kCountTag = 16;
};

// Children of the completion panel (MainLayer::kCompletionTag).
struct CompletionPanel {
    static constexpr int kNextLevelTag = 9;
};

// Children of the daily page (MainLayer::kDailyPageTag): one row button per
// difficulty, tagged with its index 0..3 (daily::Difficulty), and the back
// button.
struct DailyPage {
    static constexpr int kBackTag = 4;
};

// Children of a daily page row's face.
struct DailyRow {
    static constexpr int kNameTag = 101;
    static constexpr int kStreakTag = 102;
    // Only while that difficulty's board was solved today.
    static constexpr int kTickTag = 103;
};

// Children of the container of the completion panel of a board of the day;
// its "another board" button carries CompletionPanel::kNextLevelTag.
struct DailySolvedContainer {
    static constexpr int kTimeTag = 21;
    static constexpr int kStreakTag = 22;
};

// Children of a button's face: the icon of an icon or box button, a locked
// level's lock (CreateIconButton in services/Widgets.cpp uses the same value).
struct ButtonFace {
    static constexpr int kIconTag = 100;
};

// The buttons of a stage page's level list are tagged with their level
// index, 0..49, in their row's group.

// ---- the board view ------------------------------------------------------------------

// Children of the board view, GameScene. The board's cells and clues are
// tagged with their cell index; the palette's swatches with their colour 0..3.
struct BoardView {
    static constexpr int kBoardTag = 0;
    static constexpr int kPaletteTag = 1;
    static constexpr int kTutorialPanelTag = 2;
};

// Children of a board cell, of a palette swatch and of a clue.
struct BoardCell {
    // A colour cell's fill; a swatch's inner picture.
    static constexpr int kFillTag = 999;
    // Every colour mark (on a fill, a swatch, a clue's count badge).
    static constexpr int kColourMarkTag = 998;
};

// The ring of the keys' cursor, a child of the board group (around a cell)
// or of the open palette (around a swatch) while it shows.
struct BoardMenus {
    static constexpr int kCursorTag = 1000;
};

// Children of the tutorial panel (BoardView::kTutorialPanelTag).
struct TutorialPanel {
    static constexpr int kTextBoxTag = 4;
};

// Children of the tutorial's text box (TutorialPanel::kTextBoxTag).
struct TutorialTextBox {
    static constexpr int kStepTextTag = 3;
};

// ---- alerts and the rate prompt ------------------------------------------------------

// Children of an alert, CCAlert.
struct Alert {
    static constexpr int kButtonGroupTag = 1002;
};

// Children of an alert's button group (Alert::kButtonGroupTag): the answer
// buttons, whose tag is the answer.
struct AlertButtons {
    static constexpr int kOkTag = 0;
    static constexpr int kCancelTag = 1;
};

// Children of the rate prompt's layer, RateAppLayer: its two alerts.
struct RatePrompt {
    static constexpr int kPromptTag = 0;
    static constexpr int kThanksTag = 1;
};

}  // namespace tags
