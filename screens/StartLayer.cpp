// The main layer's set-up, its background, the main menu and its buttons, the
// back key and the answers to the alerts. The play bar, level selection and
// completion panel are in the other StartLayer*.cpp files.
#include "screens/StartLayer.h"

#include <string>
#include <utility>

#include "bridge/ObjCalls.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "screens/DailyBoardJob.h"
#include "screens/DailyPlay.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/KeyHelp.h"
#include "screens/RateAppLayer.h"
#include "screens/RewardedHint.h"
#include "screens/Tags.h"
#include "services/ColourMarks.h"
#include "services/CountFormat.h"
#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

StartLayer* g_pStartLayer = nullptr;

namespace {

using tags::MainMenu;
using tags::MainMenuContainer;

const char* Text(const char* key) {
    const LocalizedString* strings = LocalizedString::Share();
    return strings != nullptr ? strings->GetString(key) : key;
}

engine::Color3B FontColour() {
    return PlayerInfo::share()->GetFontColor();
}

// A menu item showing the picture `picture`.
engine::RefPtr<engine::MenuItem> PictureButton(const char* picture, engine::Vec2 at,
                                               engine::MenuItem::Callback handler) {
    engine::RefPtr<engine::MenuItem> item =
        engine::MenuItem::create(CreateButtonFace(picture), std::move(handler));
    item->setPosition(at);
    return item;
}

void ShowPicture(engine::Node* button, const char* picture) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(button)) {
        item->setNormalFace(CreateSpriteA(picture, true));
    }
}

// The face of the colour-mark switch for its state.
const char* ColourMarksPicture(bool on) {
    return on ? "btn_marks_on.png" : "btn_marks.png";
}

template <typename Child>
Child* ChildOf(const engine::Node& parent, int tag) {
    return dynamic_cast<Child*>(parent.childByTag(tag));
}

// The round switches take the text colour.
void TintSwitches(engine::Node* group) {
    for (int tag : {MainMenu::kSoundTag, MainMenu::kColourMarksTag}) {
        if (engine::Node* button = group != nullptr ? group->childByTag(tag) : nullptr) {
            button->setColor(FontColour());
        }
    }
}

}  // namespace

engine::RefPtr<StartLayer> StartLayer::create() {
    engine::RefPtr<StartLayer> layer = engine::make<StartLayer>();
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

StartLayer::~StartLayer() {
    // Nothing may reach a layer that is gone.
    if (g_pStartLayer == this) {
        g_pStartLayer = nullptr;
    }
}

bool StartLayer::init() {
    g_pStartLayer = this;
    LoadMainMenu();
    if (engine::RefPtr<RateAppLayer> rate = RateAppLayer::create()) {
        addChild(rate, 1);
    }
    setKeyboardEnabled(true);
    WatchTouches();
    SetBg(theme::BackgroundColour(false));
    scheduleUpdate();
    return true;
}

// ---- the screens in place ------------------------------------------------------------

engine::Menu* StartLayer::mainMenu() const {
    return ChildOf<engine::Menu>(*this, kMainMenuTag);
}

engine::Menu* StartLayer::levelScreen() const {
    return ChildOf<engine::Menu>(*this, kLevelScreenTag);
}

engine::Menu* StartLayer::stagePage() const {
    return ChildOf<engine::Menu>(*this, kStagePageTag);
}

engine::Menu* StartLayer::playBar() const {
    return ChildOf<engine::Menu>(*this, kPlayBarTag);
}

engine::Menu* StartLayer::completionPanel() const {
    return ChildOf<engine::Menu>(*this, kCompletionTag);
}

GameScene* StartLayer::gameScene() const {
    return ChildOf<GameScene>(*this, kGameSceneTag);
}

CCAlert* StartLayer::shownAlert(int id) const {
    return ChildOf<CCAlert>(*this, id);
}

// ---- background -------------------------------------------------------------------

void StartLayer::SetBg(engine::Color3B colour) {
    removeChildByTag(kBackgroundTag);
    engine::RefPtr<engine::LayerColor> background =
        engine::LayerColor::create({colour.r, colour.g, colour.b, 255});
    background->setAnchorPoint({0.f, 0.f});
    background->setPosition(0.f, 0.f);
    addChild(background, -1, kBackgroundTag);
}

// ---- main menu -------------------------------------------------------------------

void StartLayer::LoadMainMenu() {
    if (engine::Menu* menu = mainMenu()) {
        menu->setEnabled(true);
        menu->runAction(engine::MoveTo::create(theme::kSlideSeconds, {0.f, 0.f}));
        PlayerInfo::share()->curLevel = 0;
        UpdateCompleted();
        return;
    }

    const engine::Size window = flow::Window().size();
    const float w = window.width;
    const float h = window.height;
    engine::RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 0, kMainMenuTag);

    engine::RefPtr<engine::MenuItem> container = engine::MenuItem::create();
    container->setPosition(0.f, 0.f);
    menu->addChild(container, 0, MainMenu::kContainerTag);
    if (engine::RefPtr<engine::Sprite> logo = CreateSpriteA("logo.png", true)) {
        logo->setPosition(w / 2.f, 2.f * h / 3.f + 100.f);
        logo->setOpacity(0);
        logo->runAction(engine::FadeIn::create(0.5));
        container->addChild(logo, 0, MainMenuContainer::kLogoTag);
    }

    const engine::MenuItem::Callback start = [this](engine::Node* sender) {
        menuCallbackStartGame(sender);
    };
    const engine::MenuItem::Callback other = [this](engine::Node* sender) {
        menuCallbackBtnFunc(sender);
    };
    struct Button {
        const char* picture;
        int tag;
        engine::Vec2 at;
        bool greysWhenDisabled;
    };
    const char* marksPicture = ColourMarksPicture(ColourMarksOn());
    const Button buttons[] = {
        {"btn_play.png", MainMenu::kPlayTag, {w / 2.f, h / 2.f}, true},
        {"btn_more.png", MainMenu::kMoreGamesTag, {w / 2.f, h / 2.f - 165.f}, true},
        {"btn_help.png", MainMenu::kHelpTag, {w / 2.f + 142.f, h / 2.f - 165.f}, true},
        {"btn_achi.png", MainMenu::kAchievementsTag, {w / 2.f - 142.f, h / 2.f - 165.f}, true},
        {"sound_on.png", MainMenu::kSoundTag, {w - 60.f, h - 60.f}, false},
        {"btn_night.png", MainMenu::kDayNightTag, {60.f, h - 60.f}, false},
        {marksPicture, MainMenu::kColourMarksTag, {w - 60.f, h - 160.f}, false},
        // Right of play, in its row: Shift+Tab from play still walks the
        // corner switches, and it clears play and help at every width.
        {"btn_daily.png", MainMenu::kDailyTag, {w - 60.f, h / 2.f}, false},
    };
    for (const Button& b : buttons) {
        engine::RefPtr<engine::MenuItem> item =
            PictureButton(b.picture, b.at, b.tag == MainMenu::kPlayTag ? start : other);
        if (b.greysWhenDisabled) {
            item->setDisabledColor(theme::kDisabledGrey);
        }
        if (b.tag == MainMenu::kSoundTag || b.tag == MainMenu::kColourMarksTag) {
            item->setColor(FontColour());
        }
        menu->addChild(item, 0, b.tag);
    }
    UpdateCompleted();
}

void StartLayer::UpdateCompleted() {
    engine::Menu* menu = mainMenu();
    engine::Node* container = menu != nullptr ? menu->childByTag(MainMenu::kContainerTag) : nullptr;
    if (container == nullptr) {
        return;
    }
    // Levels solved in order over the four stages, out of 200, as a percentage.
    const int percent = PlayerInfo::share()->GetLastLevel(-1) / 2;
    std::string text = FormatCount(Text("TotalCompleted"), percent);
    auto* label =
        dynamic_cast<engine::Label*>(container->childByTag(MainMenuContainer::kCompletedLabelTag));
    if (label != nullptr) {
        label->setText(std::move(text));
    } else {
        const engine::Size window = flow::Window().size();
        engine::RefPtr<engine::Label> created =
            engine::Label::create(std::move(text), theme::kFontFile, 40.f);
        created->setPosition(window.width / 2.f, window.height / 2.f - 280.f);
        container->addChild(created, 0, MainMenuContainer::kCompletedLabelTag);
        label = created.get();
    }
    label->setColor(FontColour());
}

void StartLayer::menuCallbackStartGame(engine::Node* /*sender*/) {
    PlayEffect(theme::kClickSound);
    if (engine::Menu* menu = mainMenu()) {
        menu->setEnabled(false);
        menu->runAction(engine::MoveTo::create(theme::kSlideSeconds, {-flow::Window().W, 0.f}));
        LoadLevelMenu(0);
    }
}

void StartLayer::menuCallbackBtnFunc(engine::Node* sender) {
    if (sender == nullptr) {
        return;
    }
    PlayerInfo& player = *PlayerInfo::share();
    switch (sender->tag()) {
        case MainMenu::kAchievementsTag:
            ObjCalls::ShowAchievement();
            break;
        case MainMenu::kSoundTag:
            if (GetMusVol() >= 0.9f) {
                SetMusVol(0.f);
                SetSfxVol(0.f);
                ShowPicture(sender, "sound_off.png");
            } else {
                SetMusVol(1.f);
                SetSfxVol(1.f);
                ShowPicture(sender, "sound_on.png");
            }
            sender->setColor(FontColour());
            break;
        case MainMenu::kHelpTag:
            if (engine::Menu* menu = mainMenu()) {
                menu->setEnabled(false);
                menu->runAction(
                    engine::MoveTo::create(theme::kSlideSeconds, {-flow::Window().W, 0.f}));
                player.curLevel = -1;  // the first tutorial board
                addChild(GameScene::create(), 0, kGameSceneTag);
                LoadGameMenu();
            }
            break;
        case MainMenu::kDailyTag:
            if (engine::Menu* menu = mainMenu()) {
                menu->setEnabled(false);
                menu->runAction(
                    engine::MoveTo::create(theme::kSlideSeconds, {-flow::Window().W, 0.f}));
                LoadDailyMenu();
            }
            break;
        case MainMenu::kMoreGamesTag:
            addChild(CCAlert::create(Text("msg_moregames"), kAlertMoreGames, this, AlertYesNo,
                                     AlertTextAlign::Left),
                     0, kAlertMoreGames);
            break;
        case MainMenu::kDayNightTag:
            player.nightMode = !player.nightMode;
            ShowPicture(sender, player.nightMode ? "btn_day.png" : "btn_night.png");
            SetBg(theme::BackgroundColour(player.nightMode));
            UpdateCompleted();
            TintSwitches(sender->parent());
            break;
        case MainMenu::kColourMarksTag:
            SetColourMarksOn(!ColourMarksOn());
            ShowPicture(sender, ColourMarksPicture(ColourMarksOn()));
            sender->setColor(FontColour());
            if (GameScene* board = gameScene()) {
                board->ShowColourMarks();
            }
            break;
        default:
            break;
    }
    PlayEffect(theme::kClickSound);
}

// ---- back key and alerts ----------------------------------------------------------

void StartLayer::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack || key_help::Close(*this)) {
        return;
    }
    const engine::Menu* menu = mainMenu();
    if (menu != nullptr && menu->position().x == 0.f && menu->isEnabled() &&
        shownAlert(kAlertExit) == nullptr) {
        addChild(
            CCAlert::create(Text("MsgExit"), kAlertExit, this, AlertYesNo, AlertTextAlign::Left));
    } else if (engine::Menu* levels = levelScreen()) {
        menuCallbackCloseLvl(levels);
    } else if (engine::Menu* page = dailyPage()) {
        menuCallbackCloseDaily(page);
    }
}

void StartLayer::onAlertOk(CCAlert* alert) {
    PlayEffect(theme::kClickSound);
    if (alert == nullptr) {
        return;
    }
    switch (alert->tag()) {
        case kAlertExit:
            engine::Director::instance().end();
            break;
        case kAlertMoreGames:
            ObjCalls::ShowMoreApps();
            break;
        case kAlertNoMoreHint:
            rewarded_hint::AfterNoMoreHints(*this);
            break;
        case kAlertAskReward:
            rewarded_hint::Start();
            break;
        default:
            break;
    }
}

void StartLayer::onAlertCancel(CCAlert* /*alert*/) {
    PlayEffect(theme::kClickSound);
}
