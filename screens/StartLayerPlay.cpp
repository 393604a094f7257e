// The main layer while a puzzle is on screen: the play bar above the board
// (title, pause and hint buttons; a menu button in the tutorial), hint mode
// and the hint count, the per-frame poll for a rewarded video (handed to
// RewardedHint.cpp), the pause panel, and the ways on from the pause and
// completion panels (resume, next level, replay, home).
#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/DailyPlay.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/RewardedHint.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

// The undo button: a small button face at 70 % below the hint button.
constexpr float kUndoBelowTop = 160.f;
constexpr float kUndoScale = 0.7f;

// The hint count keeps the dark colour in both schemes.
constexpr engine::Color3B kHintCountColour = theme::kDark;

// The picture of a button: what is tinted, and what carries the hint count.
engine::Node* ButtonFace(engine::Node* button) {
    auto* item = dynamic_cast<engine::MenuItem*>(button);
    return item != nullptr ? item->normalFace() : nullptr;
}

engine::Color3B HintButtonColour(int hintMode) {
    return flow::PaletteColour(hintMode == 1 ? 0 : 3);
}

std::string PlayBarTitle(const PlayerInfo& record) {
    if (const daily_play::Session& session = daily_play::Current(); session.active) {
        return flow::Text("DailyPrefix") + " \u00b7 " +
               flow::StageNameText(static_cast<int>(session.difficulty));
    }
    if (record.curLevel < 0) {
        return flow::Text("TutorialTitle");
    }
    return flow::StageNameText(record.curStage) + " - " + std::to_string(record.curLevel + 1);
}

// A fresh board of the current stage and level (or the board of the day in
// play) under a new play bar, in place of the panel that asked for it.
void StartBoardAgain(StartLayer& layer, engine::Node* panel) {
    if (daily_play::Current().active) {
        layer.ShowDailyBoard();
    } else {
        layer.removeChildByTag(StartLayer::kGameSceneTag);
        layer.addChild(GameScene::create(), 0, StartLayer::kGameSceneTag);
        layer.LoadGameMenu();
    }
    if (panel != nullptr) {
        panel->removeFromParent();
    }
}

void Resume(StartLayer& layer) {
    PlayEffect(theme::kClickSound);
    layer.removeChildByTag(StartLayer::kPauseTag);
    if (engine::Menu* bar = layer.playBar()) {
        bar->setEnabled(true);
    }
    if (GameScene* board = layer.gameScene()) {
        board->SetEnabled(true);
    }
}

}  // namespace

// ---- play bar ---------------------------------------------------------------------

void StartLayer::LoadGameMenu() {
    removeChildByTag(kPlayBarTag);
    const flow::WindowFrame win = flow::Window();
    PlayerInfo& record = *PlayerInfo::share();

    engine::RefPtr<engine::Menu> bar = flow::AddScreenGroup(*this, kPlayBarTag);
    engine::Node* container = flow::ContainerOf(bar.get());
    if (engine::RefPtr<engine::Sprite> logo = CreateSpriteA("logo.png", true)) {
        logo->setScale(0.8f);
        logo->setPosition(win.W / 2.f, win.H - 60.f - win.T);
        container->addChild(logo);
    }
    engine::RefPtr<engine::Label> title = flow::MakeLabel(PlayBarTitle(record), 40.f);
    title->setPosition(win.W / 2.f, win.H - 150.f - win.T);
    title->setColor(record.GetFontColor());
    container->addChild(title);

    const engine::Vec2 left{60.f, win.H - 60.f - win.T};
    if (record.curLevel < 0) {
        bar->addChild(
            flow::MakeIconButton("btn_menu.png", flow::PaletteColour(3), left,
                                 flow::Handler(this, &StartLayer::menuCallbackCloseResult)));
    } else {
        bar->addChild(flow::MakeIconButton("btn_pause.png", flow::PaletteColour(3), left,
                                           flow::Handler(this, &StartLayer::menuCallbackPause)));
        bar->addChild(flow::MakeIconButton("btn_hint.png", flow::PaletteColour(3),
                                           {win.W - 60.f, win.H - 60.f - win.T},
                                           flow::Handler(this, &StartLayer::menuCallbackHint)),
                      0, tags::PlayBar::kHintTag);
        hintMode = 0;
        UpdateHints();
    }
    flow::SlideIn(*bar, theme::kSlideSeconds);
}

void StartLayer::UpdateHints() {
    // The tutorial's bar has no hint button, and a reward may come in while
    // no bar is shown at all: then there is nothing to refresh.
    engine::Menu* bar = playBar();
    engine::Node* picture =
        ButtonFace(bar != nullptr ? bar->childByTag(tags::PlayBar::kHintTag) : nullptr);
    if (picture == nullptr) {
        return;
    }
    picture->setColor(HintButtonColour(hintMode));
    const std::string count = int2str(PlayerInfo::share()->hintCount);
    if (auto* label =
            dynamic_cast<engine::Label*>(picture->childByTag(tags::HintButtonFace::kCountTag))) {
        label->setText(count);
        return;
    }
    engine::RefPtr<engine::Label> label = flow::MakeLabel(count, 32.f);
    label->setPosition(54.f, 60.f);
    label->setColor(kHintCountColour);
    picture->addChild(label, 0, tags::HintButtonFace::kCountTag);
}

void StartLayer::CloseTutoial() {
    removeChildByTag(kGameSceneTag);
    removeChildByTag(kPlayBarTag);
    LoadMainMenu();
}

// ---- hints, and the rewarded video (RewardedHint.cpp)
// -------------------------------------------------

void StartLayer::menuCallbackHint(engine::Node* sender) {
    PlayEffect(theme::kClickSound);
    if (PlayerInfo::share()->hintCount <= 0) {
        flow::AddAlert(*this, "nomore_hint", kAlertNoMoreHint, AlertOk);
        return;
    }
    hintMode = hintMode == 1 ? 0 : 1;
    if (engine::Node* picture = ButtonFace(sender)) {
        picture->setColor(HintButtonColour(hintMode));
    }
}

void StartLayer::update(float /*dt*/) {
    rewarded_hint::Poll(*this);
    PollDailyBoard();
    const GameScene* board = gameScene();
    if (board != nullptr && board->TakesKeys()) {
        focus_.hide();  // the board's cursor takes over
    } else {
        focus_.follow();
    }
}

// ---- undo ---------------------------------------------------------------------------

void StartLayer::UpdateUndo(bool canUndo) {
    engine::Menu* bar = playBar();
    if (bar == nullptr) {
        return;
    }
    engine::Node* button = bar->childByTag(tags::PlayBar::kUndoTag);
    if (!canUndo) {
        if (button != nullptr) {
            bar->removeChild(button);
        }
        return;
    }
    if (button != nullptr) {
        return;
    }
    // Below the hint button, right of the title, above the highest board
    // row (a board never reaches within 200 units of the top): it covers
    // nothing from 640 to 852 units wide.
    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::MenuItem> undo = flow::MakeIconButton(
        "btn_undo.png", flow::PaletteColour(3), {win.W - 60.f, win.H - kUndoBelowTop - win.T},
        flow::Handler(this, &StartLayer::menuCallbackUndo));
    undo->setScale(kUndoScale);
    bar->addChild(undo, 0, tags::PlayBar::kUndoTag);
}

void StartLayer::menuCallbackUndo(engine::Node* /*sender*/) {
    if (GameScene* board = gameScene()) {
        board->Undo();
    }
}

engine::MenuItem* StartLayer::pauseButton() const {
    const engine::Menu* bar = playBar();
    if (bar == nullptr || bar->childByTag(tags::PlayBar::kHintTag) == nullptr) {
        return nullptr;
    }
    // The bar's first button after its container.
    for (const engine::RefPtr<engine::Node>& child : bar->children()) {
        if (child->tag() != tags::ScreenGroup::kContainerTag) {
            return dynamic_cast<engine::MenuItem*>(child.get());
        }
    }
    return nullptr;
}

// ---- pause, resume, replay, home --------------------------------------------------

void StartLayer::menuCallbackPause(engine::Node* /*sender*/) {
    PlayEffect(theme::kClickSound);
    if (GameScene* board = gameScene()) {
        board->SetEnabled(false);
    }
    const flow::WindowFrame win = flow::Window();
    engine::RefPtr<engine::Menu> panel = flow::AddScreenGroup(*this, kPauseTag);
    flow::AddPanelVeil(*panel);
    const int playY = static_cast<int>(win.H / 2.f - 150.f);
    flow::AddPanelButtons(*this, *panel, static_cast<float>(playY));
    flow::SlideIn(*panel, 0.5);
    if (engine::Menu* bar = playBar()) {
        bar->setEnabled(false);
    }
}

void StartLayer::menuCallbackNextLevel(engine::Node* sender) {
    engine::Node* panel = sender != nullptr ? sender->parent() : nullptr;
    const int panelTag = panel != nullptr ? panel->tag() : kLeavingTag;
    if (panelTag == kPauseTag) {
        Resume(*this);
        return;
    }
    if (panelTag != kCompletionTag) {
        return;  // a panel already on its way out
    }
    PlayEffect(theme::kClickSound);
    PlayerInfo& record = *PlayerInfo::share();
    if (record.curLevel <= PlayerInfo::kLevelsPerStage - 2) {
        ++record.curLevel;
    } else if (record.curStage >= PlayerInfo::kStageCount - 1) {
        menuCallbackCloseResult(sender);  // the last level of the last stage: home
        return;
    } else {
        ++record.curStage;
        record.curLevel = 0;
    }
    StartBoardAgain(*this, completionPanel());
}

void StartLayer::menuCallbackReplay(engine::Node* sender) {
    PlayEffect(theme::kClickSound);
    StartBoardAgain(*this, sender != nullptr ? sender->parent() : nullptr);
}

void StartLayer::menuCallbackCloseResult(engine::Node* sender) {
    PlayEffect(theme::kClickSound);
    engine::Node* group = sender != nullptr ? sender->parent() : nullptr;
    if (dynamic_cast<engine::Menu*>(group) != nullptr) {
        flow::SlideAwayAndRemove(*group, flow::Window().W);
    }
    removeChildByTag(kGameSceneTag);
    removeChildByTag(kPlayBarTag);
    daily_play::Current().active = false;
    LoadMainMenu();
}
