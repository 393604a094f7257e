// Pieces shared by the play bar, the pause and completion panels and the
// level screen: the window's layout units, the palette and scheme colours,
// texts, labels, screen groups that slide in and out, icon buttons, and the
// play / home / replay buttons of the two panels.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "screens/CCAlert.h"

class StartLayer;

namespace flow {

// The window in design units; T moves items near the top and bottom apart on
// windows taller than 1136 units (0 at 1136).
struct WindowFrame {
    float W = 0.f;
    float H = 0.f;
    float T = 0.f;

    engine::Size size() const { return {W, H}; }
};
WindowFrame Window();

// Entry 0..3 of the game's palette.
engine::Color3B PaletteColour(int index);
// The background of the current day or night scheme.
engine::Color3B SchemeBackground();

// The text of a string key in the player's language, or the key itself.
std::string Text(const char* key);
// The name text of stage 0..3 ("Level1".."Level4"); empty for any other.
std::string StageNameText(int stage);
// A label in the game's font, anchored at its centre.
engine::RefPtr<engine::Label> MakeLabel(const std::string& text, float size);

// A button group at (W, 0) added to `layer` with z-order 0 and `tag`, holding
// the inert container item (tags::ScreenGroup::kContainerTag) at (0, 0).
engine::RefPtr<engine::Menu> AddScreenGroup(engine::Node& layer, int tag);
// The container item of a screen group, or null.
engine::Node* ContainerOf(engine::Node* group);
// The group moves to (0, 0) over `seconds`.
void SlideIn(engine::Node& group, double seconds);
// The group takes the leaving tag, stops taking taps (a button group),
// moves to (x, 0) in 0.3 s and then removes itself.
void SlideAwayAndRemove(engine::Node& group, float x);

// A handler that calls a member function of the main layer.
engine::MenuItem::Callback Handler(StartLayer* layer, void (StartLayer::*handler)(engine::Node*));

// An icon button: the "small_button.png" face tinted `tint`, with its colour
// kept from the icon, and the white icon centred on it (tags::ButtonFace::kIconTag).
engine::RefPtr<engine::MenuItem> MakeIconButton(const char* icon, engine::Color3B tint,
                                                engine::Vec2 position,
                                                engine::MenuItem::Callback handler);
// A nine-patch "big_button.png" button of width x height tinted `tint`, grey
// while disabled, with the icon centred on its face (tags::ButtonFace::kIconTag).
engine::RefPtr<engine::MenuItem> MakeBoxButton(int width, int height, engine::Color3B tint,
                                               const char* icon,
                                               engine::MenuItem::Callback handler);

// An alert with the text of `key`, added to the layer with z-order 10 and its
// identifier as tag; the layer answers it.
void AddAlert(StartLayer& layer, const char* key, int id, AlertType type);

// The pause and completion panels dim what lies below them with a
// window-sized veil of the scheme's background at opacity 200, put in the
// panel's container.
void AddPanelVeil(engine::Menu& panel);
// The play button "btn_play.png" at (W/2, playY) (menuCallbackNextLevel) and
// under it the home and replay boxes, each half its width, at playY - 190.
// Returns the play button.
engine::MenuItem* AddPanelButtons(StartLayer& layer, engine::Menu& panel, float playY);

}  // namespace flow
