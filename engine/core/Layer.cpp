#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/QuadOps.h"

namespace engine {

RefPtr<Layer> Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().designSize());
}

void Layer::setKeyboardEnabled(bool on) {
    if (on == isKeyboardEnabled()) {
        return;
    }
    if (on) {
        keyListener_ = KeyListener::create();
        keyListener_->onKeyReleased = [this](int keyCode) { onKeyReleased(keyCode); };
        keyListener_->onKeyPressed = [this](int keyCode) { return onKeyPressed(keyCode); };
        addKeyListener(keyListener_);
    } else {
        removeKeyListener(keyListener_.get());
        keyListener_ = nullptr;
    }
}

void Layer::onKeyReleased(int) {}

bool Layer::onKeyPressed(int) {
    return false;
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return make<LayerColor>(color, Director::instance().designSize());
}

RefPtr<LayerColor> LayerColor::create(Color4B color, Size size) {
    return make<LayerColor>(color, size);
}

LayerColor::LayerColor(Color4B color, Size size) {
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(DrawList& out, const DrawContext& context) {
    const Size size = contentSize();
    out.add(makeQuad(context.world, {0.f, 0.f, size.width, size.height}, context.color()));
}

}  // namespace engine
