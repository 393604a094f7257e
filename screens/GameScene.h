// The board view: lays the loaded puzzle out to fit the window, labels the
// clues, opens the four-colour palette over a tapped cell, fills cells,
// spends hints, dims satisfied clues and reports the solve. It reads and
// writes the board globals directly and keeps no copy of the puzzle; a
// cell's look is drawn from them (DrawCell).
// In tutorial mode (curLevel < 0) it also runs the thirteen tutorial steps.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "puzzle/Board.h"
#include "screens/Tags.h"

// Its children's tags, kBoardTag, kPaletteTag and kTutorialPanelTag, come
// from tags::BoardView (screens/Tags.h).
class GameScene : public engine::Layer, public tags::BoardView {
  public:
    // Loads the puzzle of PlayerInfo's curStage and curLevel and builds it.
    static engine::RefPtr<GameScene> create();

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

    float boardScale = 1.f;
    bool isTutorial = false;
    int tutorialStep = 0;

  protected:
    ~GameScene() override = default;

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
    bool init();

    // Cells of the loaded board (W x H, at most the arrays' capacity).
    static int CellCount();
    static bool IsCellIndex(int index);
    // A colour cell that is shown and can be filled: kind 1 with a solution colour.
    static bool IsShownColourCell(int index);
    // The board group (kBoardTag), or null.
    engine::Menu* board() const;
    // The open palette (kPaletteTag), or null.
    engine::Menu* palette() const;
    // Spends one hint on cell `index`: fills its solution colour and checks.
    void SpendHint(int index);
    // Opens the palette over board cell `index`.
    void OpenPalette(int index);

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
};
