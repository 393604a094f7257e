// Layers: window-sized nodes that group a screen. A layer can take key
// events (the back key on release, keyboard and gamepad commands on press); a
// colour layer also paints its box in one colour.
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace engine {

class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    // Sized to the director's design size, anchored at its bottom-left.
    Layer();

    const char* typeName() const override { return "Layer"; }

    // While enabled, onKeyReleased receives every key released while the layer
    // is in the running scene, shown and not paused, and onKeyPressed every
    // pressed key that no layer above it used.
    void setKeyboardEnabled(bool on);
    bool isKeyboardEnabled() const { return keyListener_ != nullptr; }
    virtual void onKeyReleased(int keyCode);
    // True when the layer used the key; the default uses none.
    virtual bool onKeyPressed(int keyCode);

  protected:
    ~Layer() override = default;

  private:
    RefPtr<KeyListener> keyListener_;
};

class LayerColor : public Layer {
  public:
    // Covers the window.
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, Size size);
    LayerColor(Color4B color, Size size);

    const char* typeName() const override { return "LayerColor"; }

  protected:
    ~LayerColor() override = default;
    void draw(DrawList& out, const DrawContext& context) override;
};

}  // namespace engine
