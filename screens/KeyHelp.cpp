#include "screens/KeyHelp.h"

#include <string>

#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/render/Label.h"
#include "screens/FlowWidgets.h"
#include "screens/StartLayer.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace key_help {
namespace {

// Above the alerts (z-order 10) and the focus ring.
constexpr int kPanelZ = 60;
constexpr float kTextWidth = 560.f;
constexpr float kBoxHeight = 760.f;

std::string Lines() {
    std::string text;
    for (int line = 1; line <= kLineCount; ++line) {
        if (!text.empty()) {
            text += '\n';
        }
        text += flow::Text(int2str(line, "KeyHelp%d").c_str());
    }
    return text;
}

}  // namespace

void Show(StartLayer& layer) {
    if (Shown(layer)) {
        return;
    }
    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::Layer> panel = engine::Layer::create();
    const engine::Color3B veil = flow::SchemeBackground();
    panel->addChild(engine::LayerColor::create({veil.r, veil.g, veil.b, 200}));

    if (engine::RefPtr<engine::NinePatch> box = Create9Box(
            "big_button.png", static_cast<int>(win.W - 40.f), static_cast<int>(kBoxHeight))) {
        box->setColor(theme::kPanelBlue);
        box->setCascadeColorEnabled(false);  // the texts keep their white
        box->setPosition(win.W / 2.f, win.H / 2.f);
        panel->addChild(box);
    }
    engine::RefPtr<engine::Label> title = flow::MakeLabel(flow::Text("KeyHelpTitle"), 48.f);
    title->setPosition(win.W / 2.f, win.H / 2.f + kBoxHeight / 2.f - 60.f);
    panel->addChild(title);
    engine::RefPtr<engine::Label> lines =
        engine::Label::create(Lines(), theme::kFontFile, 30.f, kTextWidth, engine::TextAlign::Left);
    lines->setAnchorPoint({0.5f, 1.f});
    lines->setPosition(win.W / 2.f, win.H / 2.f + kBoxHeight / 2.f - 110.f);
    panel->addChild(lines);

    // Takes every touch; the one that ends closes the panel.
    engine::RefPtr<engine::TouchListener> touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](const engine::Touch&) { return true; };
    touches->onTouchEnded = [&layer](const engine::Touch&) { Close(layer); };
    panel->addTouchListener(touches);

    PlayEffect(theme::kClickSound);
    layer.addChild(panel, kPanelZ, StartLayer::kKeyHelpTag);
}

bool Close(StartLayer& layer) {
    engine::Node* panel = layer.childByTag(StartLayer::kKeyHelpTag);
    if (panel == nullptr) {
        return false;
    }
    PlayEffect(theme::kClickSound);
    panel->removeFromParent();
    return true;
}

bool Shown(const StartLayer& layer) {
    return layer.childByTag(StartLayer::kKeyHelpTag) != nullptr;
}

}  // namespace key_help
