// The tutorial: thirteen text steps over tutorial boards -1 and -3. A panel
// slides up from the bottom with a text box and a next button; each new step
// text slides in from the right while the previous one slides out to the
// left. Some steps also act on the board: they reveal solution colours
// (pictures only: the player's colours stay as they are and no solve check
// runs), or switch to the second board and mark its cells a and b.
#include "engine/core/Actions.h"
#include "engine/render/Label.h"
#include "puzzle/Board.h"
#include "puzzle/LevelScript.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

constexpr int kLastStep = 13;
constexpr int kSecondBoardLevel = -3;
constexpr float kTextSize = 40.f;
constexpr float kTextWidth = 600.f;
constexpr float kLetterSize = 80.f;
constexpr double kPanelDelay = 0.5;
constexpr double kPanelRise = 0.5;

// The text of "Help<step>", or the key itself when no string table is loaded.
std::string StepText(int step) {
    return flow::Text(int2str(step, "Help%d").c_str());
}

engine::RefPtr<engine::Label> StepLabel(const std::string& text) {
    return engine::Label::create(text, theme::kFontFile, kTextSize, kTextWidth,
                                 engine::TextAlign::Left);
}

}  // namespace

void GameScene::menuCallbackTutorialNext(engine::Node*) {
    PlayEffect(theme::kClickSound);
    const int old = tutorialStep;
    tutorialStep = old + 1;
    if (old >= kLastStep) {
        if (g_pStartLayer != nullptr) {
            g_pStartLayer->CloseTutoial();
        }
        return;
    }
    LoadTutoialMenu();
    switch (tutorialStep) {
        case 7:
        case 12:
            RevealColourCells();
            break;
        case 9:
            SwitchToSecondTutorialBoard();
            break;
        case 11:
            RevealCell(3);
            break;
        default:
            break;
    }
}

void GameScene::LoadTutoialMenu() {
    if (childByTag(kTutorialPanelTag) == nullptr) {
        BuildTutorialPanel();
    }
    engine::Node* panel = childByTag(kTutorialPanelTag);
    engine::Node* box =
        panel != nullptr ? panel->childByTag(tags::TutorialPanel::kTextBoxTag) : nullptr;
    if (box == nullptr) {
        return;
    }
    const engine::Size window = flow::Window().size();
    const float textY = window.height / 2.f - 30.f;

    if (engine::Node* previous = box->childByTag(tags::TutorialTextBox::kStepTextTag)) {
        previous->setTag(theme::kLeavingTag);
        previous->runAction(engine::Sequence::create(
            {engine::MoveTo::create(theme::kSlideSeconds, {-window.width, previous->position().y}),
             engine::CallFunc::create([](engine::Node* sender) { sender->removeFromParent(); })}));
    }

    engine::RefPtr<engine::Label> text = StepLabel(StepText(tutorialStep));
    text->setAnchorPoint({0.5f, 1.f});
    text->setPosition(window.width / 2.f + window.width, textY);
    text->runAction(engine::MoveTo::create(theme::kSlideSeconds, {window.width / 2.f, textY}));
    box->addChild(text, 0, tags::TutorialTextBox::kStepTextTag);
}

void GameScene::BuildTutorialPanel() {
    const engine::Size window = flow::Window().size();
    const engine::RefPtr<engine::Menu> panel = engine::Menu::create();
    panel->setPosition(0.f, -window.height / 2.f);
    addChild(panel, 0, kTutorialPanelTag);
    panel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kPanelDelay), engine::MoveTo::create(kPanelRise, {0.f, 0.f})}));

    engine::RefPtr<engine::NinePatch> box = Create9Box(
        "big_button.png", static_cast<int>(window.width), static_cast<int>(window.height / 2.f));
    if (box) {
        box->setColor(theme::kPanelBlue);
        // The tint is the box's own: the step texts on it stay white.
        box->setCascadeColorEnabled(false);
        box->setPosition(window.width / 2.f, window.height / 2.f - 400.f);
        panel->addChild(box, 0, tags::TutorialPanel::kTextBoxTag);
    }

    engine::RefPtr<engine::MenuItem> next = engine::MenuItem::create(
        CreateButtonFace("btn_down.png"),
        [this](engine::Node* sender) { menuCallbackTutorialNext(sender); });
    next->setRotation(-90.f);
    next->setPosition(window.width - 120.f, (window.height - 1136.f) / 4.f + 190.f);
    panel->addChild(next);

    if (box) {
        engine::RefPtr<engine::Label> placeholder = StepLabel("");
        placeholder->setPosition(window.width / 2.f, window.height / 2.f - 30.f);
        box->addChild(placeholder, 0, tags::TutorialTextBox::kStepTextTag);
    }
}

// ---- board actions ---------------------------------------------------------------

void GameScene::RevealColourCells() {
    for (int index = 0; index < CellCount(); ++index) {
        if (IsShownColourCell(index)) {
            RevealCell(index);
        }
    }
}

void GameScene::RevealCell(int index) {
    if (!IsCellIndex(index) || blockIconInsertType[index] < 0) {
        return;
    }
    cellViews[index].revealed = true;
    DrawCell(index);
}

void GameScene::SwitchToSecondTutorialBoard() {
    removeChildByTag(kBoardTag);
    PlayerInfo* player = PlayerInfo::share();
    player->curLevel = kSecondBoardLevel;
    LevelScript::Share()->initWhichLevel(player->curStage, kSecondBoardLevel);
    LoadPuzzleMenu();
    LabelCell(3, "a");
    LabelCell(4, "b");
}

void GameScene::LabelCell(int index, const char* letter) {
    engine::Menu* menu = board();
    engine::Node* cell = menu != nullptr ? menu->childByTag(index) : nullptr;
    if (cell == nullptr) {
        return;
    }
    engine::RefPtr<engine::Label> label =
        engine::Label::create(letter, theme::kFontFile, kLetterSize);
    label->setColor(PlayerInfo::share()->GetFontColor());
    cell->setScale(1.f);
    const engine::Rect box = cell->boundingBox();
    label->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
    cell->addChild(label);
    cell->setScale(theme::kCellScale);
}
