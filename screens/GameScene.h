// The board view: lays the loaded puzzle out to fit the window, labels the
// clues, opens the four-colour palette over a tapped cell, fills cells,
// spends hints, dims satisfied clues and reports the solve. It reads and
// writes the board globals directly and keeps no copy of the puzzle.
// In tutorial mode (curLevel < 0) it also runs the thirteen tutorial steps.
#pragma once

#include "engine/core/Layer.h"

class GameScene : public engine::Layer {
  public:
    // Child tags.
    static constexpr int kBoardTag = 0;
    static constexpr int kPaletteTag = 1;
    static constexpr int kTutorialPanelTag = 2;
    // Tag of a cell's fill sprite.
    static constexpr int kFillTag = 999;

    // Loads the puzzle of PlayerInfo's curStage and curLevel and builds it.
    static engine::RefPtr<GameScene> create();

    const char* className() const override { return "GameScene"; }

    void LoadPuzzleMenu();
    void FixHintItem(engine::Node* clueSprite);
    void menuCallbackClickBox(engine::Node* sender);
    void menuCallbackSelectColor(engine::Node* sender);
    bool CheckSolve();
    void SetEnabled(bool enabled);

    // Tutorial.
    void menuCallbackTutorialNext(engine::Node* sender);
    void LoadTutoialMenu();

    float boardScale = 1.f;
    bool isTutorial = false;
    int tutorialStep = 0;

  protected:
    ~GameScene() override = default;

  private:
    bool init();
};
