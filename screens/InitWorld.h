// The splash: the maker's logo fades in over 0.5 s on the dark theme colour
// and holds for 2 s; then the game loads its strings, language pictures,
// sounds, sprite sheet and progress, shows the banner and fades (0.5 s) to
// the main scene.
#pragma once

#include "engine/core/Layer.h"
#include "screens/Tags.h"

// Its children's tags, kBackgroundTag and kLogoTag, come from tags::Splash
// (screens/Tags.h).
class InitWorld : public engine::Layer, public tags::Splash {
  public:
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
