// The screens whose frames the budgets cover, and the way a new player gets
// to each of them through the game's own buttons and handlers:
//   MainMenu       the main menu at rest after the splash
//   LevelPage      the play button: the level screen with the stage 1 page and its list
//   BoardPalette   the largest 8 x 9 board of stage 3 chosen from its page,
//                  with the palette open over the cell nearest the centre
//   Completion     the same board solved with hints, the completion panel at rest over it
//   AlertOverMenu  the more-games button: its alert at rest over the main menu
#pragma once

#include <string>

#include "bench/game/GameSession.h"

namespace bench {

enum class GameScreen { MainMenu, LevelPage, BoardPalette, Completion, AlertOverMenu };

inline constexpr GameScreen kAllScreens[] = {GameScreen::MainMenu, GameScreen::LevelPage,
                                             GameScreen::BoardPalette, GameScreen::Completion,
                                             GameScreen::AlertOverMenu};

const char* screenName(GameScreen screen);

// Launches `session` and plays to `screen`. Returns the group a slide of that
// screen would move (the menu, the stage page, the board view, the panel,
// the alert's panel), or null with the reason in `error`.
engine::Node* goTo(GameSession& session, GameScreen screen, std::string& error);

// Stage 3's level played on the board screens: the 8 x 9 board with the most
// cells shown (0-based level index).
int largestStageThreeBoard();

}  // namespace bench
