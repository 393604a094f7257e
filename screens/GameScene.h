// The board view: lays the loaded puzzle out to fit the window, labels the
// clues, opens the four-colour palette over a tapped cell, fills cells,
// spends hints, dims satisfied clues and reports the solve. It reads and
// writes the board globals directly and keeps no copy of the puzzle; a
// cell's look is drawn from them (DrawCell).
// In tutorial mode (curLevel < 0) it also runs the thirteen tutorial steps.
// Keys play it too (GameSceneKeys.cpp): a cell cursor, colour digits, the
// palette from the keyboard, undo and redo of the player's colour changes.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "puzzle/Board.h"
#include "puzzle/levels/BoardGenerator.h"
#include "screens/BoardHistory.h"
#include "screens/Tags.h"

// Its children's tags, kBoardTag, kPaletteTag and kTutorialPanelTag, come
// from tags::BoardView (screens/Tags.h).
class GameScene : public engine::Layer, public tags::BoardView {
  public:
    // Loads the puzzle of PlayerInfo's curStage and curLevel and builds it.
    static engine::RefPtr<GameScene> create();
    // Writes a board of the day into the board globals and builds it. Its
    // solve leaves the campaign's record alone and is kept in the
    // boards-of-the-day file (screens/DailyPlay.h).
    static engine::RefPtr<GameScene> createDaily(const levels::GeneratedBoard& board);

    const char* className() const override { return "GameScene"; }

    // Lays the loaded board out afresh: the player's colours cleared, every
    // cell drawn empty.
    void LoadPuzzleMenu();
    void FixHintItem(engine::Node* clueSprite);
    void menuCallbackClickBox(engine::Node* sender);
    void menuCallbackSelectColor(engine::Node* sender);
    bool CheckSolve();
    void SetEnabled(bool enabled);
    // Adds or removes the colour marks of the board and an open palette to
    // match the switch (GameSceneCells.cpp).
    void ShowColourMarks();

    // Tutorial.
    void menuCallbackTutorialNext(engine::Node* sender);
    void LoadTutoialMenu();  // spelt so on purpose (docs/architecture.md, Names)

    // ---- keys (GameSceneKeys.cpp) -----------------------------------------------
    // Whether the board takes keys now: it takes taps and nothing lies over it.
    bool TakesKeys() const;
    bool onKeyPressed(int keyCode) override;
    // The back key closes an open palette.
    void onKeyReleased(int keyCode) override;
    // The cell the keys act on (a colour cell), and whether its ring shows.
    int CursorCell() const { return cursor; }
    bool CursorShown() const { return cursorShown; }
    // A touch: the cursor's ring goes until the next key.
    void HideCursor();
    // Takes back or makes again the player's last colour change, with the
    // click; false when there is none.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return history.canUndo(); }
    // The open palette, wherever it is drawn, or null.
    engine::Menu* palette() const;

    float boardScale = 1.f;
    bool isTutorial = false;
    bool isDaily = false;
    int tutorialStep = 0;

  protected:
    ~GameScene() override = default;
    void onExit() override;

  private:
    // What a board cell shows beyond the pictures it is built with.
    struct CellLook {
        int fill = puzzle::kNoColour;  // a colour cell's fill, 0..3 or none
        bool marked = false;           // its fill's mark, or a clue's badge marks
        bool dimmed = false;           // a clue met at the last solve check
        bool operator==(const CellLook&) const = default;
    };
    // What the view keeps of each cell of the board beside the board globals.
    struct CellView {
        bool revealed = false;  // the tutorial shows its solution colour
        bool met = false;       // a clue met at the last solve check
        CellLook drawn;         // the look drawn last
    };

    // Reseeds the random generator from the director's clock.
    GameScene();
    // Loads the campaign or tutorial board of PlayerInfo's stage and level
    // first, unless a board of the day was written.
    bool init();

    // Cells of the loaded board (W x H, at most the arrays' capacity).
    static int CellCount();
    static bool IsCellIndex(int index);
    // A colour cell that is shown and can be filled: kind 1 with a solution colour.
    static bool IsShownColourCell(int index);
    // The board group (kBoardTag), or null.
    engine::Menu* board() const;
    // Spends one hint on cell `index`: fills its solution colour and checks.
    void SpendHint(int index);
    // Opens the palette over board cell `index`. A palette that reaches up
    // into the play bar is drawn above it, on the main layer.
    void OpenPalette(int index);
    void ClosePalette();
    // Cell `index` takes `colour` as a swatch of its palette gives it (the
    // colour it holds clears it): the click, the change kept for undo, the
    // palette closed, the solve check.
    void ChooseColour(int index, int colour);
    // After a colour change: the clues checked, and on a solved board
    // nothing left to undo; the play bar's undo button follows.
    void AfterChange();

    // ---- keys (GameSceneKeys.cpp) -----------------------------------------------
    // Cancel and the back key: the palette closes with the pop of a tap.
    void DismissPalette();
    // Undo's and redo's step: cell `index` back to or again at `colour`.
    bool Replay(int index, int colour);
    void MoveCursor(int keyCode);
    void MoveSwatch(int keyCode);
    // The ring on the focused swatch of an open palette, else on the cursor's
    // cell; none while hidden.
    void DrawCursor();

    // ---- cells (GameSceneCells.cpp) ---------------------------------------------
    // The look cell `index` has to show now, from blockType, the player's
    // colour (blockIconInputType), a tutorial reveal (blockIconInsertType),
    // the colour-mark switch and the last solve check.
    CellLook LookOf(int index) const;
    // Brings cell `index` from the look drawn last to LookOf(index), changing
    // only what differs. Every change of a cell's look comes through here.
    void DrawCell(int index);
    // DrawCell for every cell of the board.
    void DrawBoard();
    // Gives cell `index` the player's colour `colour` (or none) and redraws
    // what shows it: the cell and an open palette.
    void PutColour(int index, int colour);
    // Tints the open palette's swatches (the colour its cell holds shows
    // empty) and marks them to match the switch.
    void DrawPalette();

    // Tutorial board actions (GameSceneTutorial.cpp).
    void RevealColourCells();
    void RevealCell(int index);
    void SwitchToSecondTutorialBoard();
    void LabelCell(int index, const char* letter);
    void BuildTutorialPanel();

    // Indexed by cell; reset whenever the board is laid out.
    CellView cellViews[puzzle::kMaxCells] = {};
    // The player's colour changes on this visit of the board.
    BoardHistory history;
    int cursor = -1;  // first colour cell in reading order when laid out
    bool cursorShown = false;
    int focusedSwatch = 0;  // the focused swatch of an open palette
};
