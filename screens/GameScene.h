// The board view: lays the loaded puzzle out to fit the window, labels the
// clues, opens the four-colour palette over a tapped cell, fills cells,
// spends hints, dims satisfied clues and reports the solve. It reads and
// writes the board globals directly and keeps no copy of the puzzle.
// In tutorial mode (curLevel < 0) it also runs the thirteen tutorial steps.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Menu.h"

class GameScene : public engine::Layer {
  public:
    // Child tags.
    static constexpr int kBoardTag = 0;
    static constexpr int kPaletteTag = 1;
    static constexpr int kTutorialPanelTag = 2;
    // Tag of a cell's fill sprite.
    static constexpr int kFillTag = 999;
    // Tag of a colour mark on a fill, a swatch or a clue's count badge.
    static constexpr int kColourMarkTag = 998;

    // Loads the puzzle of PlayerInfo's curStage and curLevel and builds it.
    static engine::RefPtr<GameScene> create();

    const char* className() const override { return "GameScene"; }

    void LoadPuzzleMenu();
    void FixHintItem(engine::Node* clueSprite);
    void menuCallbackClickBox(engine::Node* sender);
    void menuCallbackSelectColor(engine::Node* sender);
    bool CheckSolve();
    void SetEnabled(bool enabled);
    // Adds or removes the colour marks of the board and an open palette to
    // match the switch (GameSceneMarks.cpp).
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
    // Reseeds the random generator from the director's clock.
    GameScene();
    bool init();

    // Cells of the loaded board (W x H, at most the arrays' capacity).
    static int CellCount();
    static bool IsCellIndex(int index);
    // A colour cell that is shown and can be filled: kind 1 with a solution colour.
    static bool IsShownColourCell(int index);
    // The board group (tag 0), or null.
    engine::Menu* board() const;
    // Draws `colour` in the board cell item `cell`, replacing its old fill.
    void FillCell(engine::Node* cell, int colour);
    // Spends one hint on cell `index`: fills its solution colour and checks.
    void SpendHint(engine::Node* cell, int index);
    // Opens the palette over board cell `index`.
    void OpenPalette(int index);

    // Colour marks, each added only while the switch is on (GameSceneMarks.cpp).
    void MarkFill(engine::Node* cell, int colour);
    void MarkSwatch(engine::Node* swatch);
    void MarkClue(engine::Node* clueSprite);

    // Tutorial board actions (GameSceneTutorial.cpp).
    void RevealColourCells();
    void RevealCell(int index);
    void SwitchToSecondTutorialBoard();
    void LabelCell(int index, const char* letter);
    void BuildTutorialPanel();
};
