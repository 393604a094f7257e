// The splash: the maker's logo fades in over 0.5 s on the dark theme colour
// and holds for 2 s; then the game loads its strings, language pictures,
// sounds, sprite sheet and progress, shows the banner and fades (0.5 s) to
// the main scene.
#pragma once

#include "engine/core/Layer.h"

class InitWorld : public engine::Layer {
  public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kLogoTag = 1;

    static engine::RefPtr<InitWorld> create();

    const char* className() const override { return "InitWorld"; }

    void LoadMenu();
    // The end of the splash: loading, then the main scene.
    void menuCallbackNext(engine::Node* sender);

    // Removes all children.
    void cleanup() override;

  protected:
    ~InitWorld() override = default;
};
