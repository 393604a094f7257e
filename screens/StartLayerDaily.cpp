// The boards of the day: the daily page (the four difficulties of today,
// each with its tick when solved today and the streak), the board being made
// behind "preparing the board" (DailyBoardJob), the board shown under the
// play bar, and the completion panel of a solved one: the time, the streak,
// another board of the same day and difficulty, and home.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "puzzle/daily/DailyProgress.h"
#include "screens/DailyBoardJob.h"
#include "screens/DailyPlay.h"
#include "screens/FlowWidgets.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"
#include "services/Theme.h"
#include "services/Widgets.h"

namespace {

using tags::DailyRow;

// A pitch of 150 with rows 120 high leaves a gap of 30 between neighbours.
constexpr float kRowWidth = 460.f;
constexpr float kRowHeight = 120.f;
constexpr float kRowPitch = 150.f;
constexpr float kTickScale = 0.6f;

// `text` with `place` replaced by `value`; a text without the place gets
// the value after it.
std::string Fill(std::string text, std::string_view place, const std::string& value) {
    // The first occurrence alone is replaced. With the value 3, "Streak {n}" becomes "Streak 3",
    // and so does a plain "Streak".
    const std::size_t at = text.find(place);
    if (at == std::string::npos) {
        return text + " " + value;
    }
    return text.replace(at, place.size(), value);
}

std::string StreakText(int days) {
    return Fill(flow::Text("DailyStreak"), "{n}", std::to_string(days));
}

// "M:SS", or "H:MM:SS" from an hour on.
std::string DurationText(int seconds) {
    const auto twoDigits = [](int value) {
        return (value < 10 ? "0" : "") + std::to_string(value);
    };
    // Expects zero or more seconds. 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, so
    // "1:02:05"; 65 gives "1:05", the leading part being left unpadded.
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 % 60;
    const std::string tail = twoDigits(seconds % 60);
    if (hours > 0) {
        return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + tail;
    }
    return std::to_string(minutes) + ":" + tail;
}

// The enumerator's number is the index into the record, so the order of the difficulties must
// match the order of the progress entries.
const daily::DailyProgress& ProgressOf(daily::Difficulty difficulty) {
    return daily_play::Record().progress[static_cast<std::size_t>(difficulty)];
}

// The returned pointer does not own the label; it lets callers adjust the anchor, order or actions
// after the parent has taken it.
engine::Label* AddText(engine::Node& parent, const std::string& text, float size, engine::Vec2 at,
                       engine::Color3B colour, int tag) {
    engine::RefPtr<engine::Label> label = flow::MakeLabel(text, size);
    label->setPosition(at);
    label->setColor(colour);
    parent.addChild(label, 0, tag);
    return label.get();
}

// One row of the daily page: the difficulty's name, its streak today, and a
// tick when its board was solved today.
engine::RefPtr<engine::MenuItem> DailyRowButton(StartLayer& layer, daily::Difficulty difficulty,
                                                int today) {
    // The same number picks the row's colour and its name, which is shared with the stages of the
    // level screen.
    const int index = static_cast<int>(difficulty);
    engine::RefPtr<engine::MenuItem> row = flow::MakeBoxButton(
        static_cast<int>(kRowWidth), static_cast<int>(kRowHeight), flow::PaletteColour(index), "",
        flow::Handler(&layer, &StartLayer::menuCallbackDailyBoard));
    engine::Node* face = row->normalFace();
    // Without a face there is nothing to write on, but the row can still be tapped.
    if (face == nullptr) {
        return row;
    }
    const daily::DailyProgress& progress = ProgressOf(difficulty);
    engine::Label* name = AddText(*face, flow::StageNameText(index), 44.f, {30.f, 80.f},
                                  theme::kDark, DailyRow::kNameTag);
    // Anchoring at the left edge makes the text start at x = 30 whatever its length.
    name->setAnchorPoint({0.f, 0.5f});
    engine::Label* streak = AddText(*face, StreakText(daily::StreakOn(progress, today)), 30.f,
                                    {30.f, 32.f}, theme::kDark, DailyRow::kStreakTag);
    streak->setAnchorPoint({0.f, 0.5f});
    if (daily::SolvedOn(progress, today)) {
        // A tick image that can't be loaded leaves the row without its mark.
        if (engine::RefPtr<engine::Sprite> tick = CreateSpriteA("btn_v.png", true)) {
            tick->setScale(kTickScale);
            tick->setPosition(kRowWidth - 60.f, kRowHeight / 2.f);
            face->addChild(tick, 0, DailyRow::kTickTag);
        }
    }
    return row;
}

}  // namespace

// ---- the daily page ------------------------------------------------------------------

engine::Menu* StartLayer::dailyPage() const {
    return dynamic_cast<engine::Menu*>(childByTag(kDailyPageTag));
}

void StartLayer::LoadDailyMenu() {
    const flow::WindowFrame win = flow::Window();
    const int today = daily_play::Today();
    engine::RefPtr<engine::Menu> page = flow::AddScreenGroup(*this, kDailyPageTag);
    // The page remembers the day it was built for. A row tapped after midnight then starts a board
    // of the day whose streaks and ticks are shown.
    page->setUserValue(today);
    engine::Node& container = *flow::ContainerOf(page.get());
    if (engine::RefPtr<engine::Sprite> logo = CreateSpriteA("logo.png", true)) {
        logo->setScale(0.8f);
        logo->setPosition(win.W / 2.f, win.H - 60.f - win.T);
        container.addChild(logo);
    }
    AddText(container, flow::Text("DailyTitle"), 50.f, {win.W / 2.f, win.H - 200.f - win.T},
            PlayerInfo::share()->GetFontColor(), engine::Node::kNoTag);

    page->addChild(
        flow::MakeIconButton("btn_menu.png", flow::PaletteColour(3), {60.f, win.H - 60.f - win.T},
                             flow::Handler(this, &StartLayer::menuCallbackCloseDaily)),
        0, tags::DailyPage::kBackTag);
    for (int index = 0; index < daily::kDifficultyCount; ++index) {
        engine::RefPtr<engine::MenuItem> row =
            DailyRowButton(*this, static_cast<daily::Difficulty>(index), today);
        // The four rows lie evenly about the middle of the window, at offsets 225, 75, -75 and
        // -225.
        row->setPosition(win.W / 2.f, win.H / 2.f + 225.f - kRowPitch * static_cast<float>(index));
        // The row's tag is its difficulty's number, which menuCallbackDailyBoard casts back.
        page->addChild(row, 0, index);
    }
    // It takes taps and keys once in place, so that the focus ring comes
    // to it on the Easy row.
    page->setEnabled(false);
    page->runAction(
        engine::Sequence::create({engine::MoveTo::create(theme::kSlideSeconds, {0.f, 0.f}),
                                  engine::CallFunc::create([](engine::Node* sender) {
                                      if (auto* menu = dynamic_cast<engine::Menu*>(sender)) {
                                          menu->setEnabled(true);
                                      }
                                  })}));
}

// Also abandons a board still being made. Dropping the job keeps PollDailyBoard from bringing up a
// board once the main menu is back.
void StartLayer::menuCallbackCloseDaily(engine::Node* /*sender*/) {
    PlayEffect(theme::kClickSound);
    if (engine::Menu* page = dailyPage()) {
        flow::SlideAwayAndRemove(*page, flow::Window().W);
    }
    removeChildByTag(kPreparingTag);
    dailyJob_.reset();
    daily_play::Current().active = false;
    LoadMainMenu();
}

void StartLayer::menuCallbackDailyBoard(engine::Node* sender) {
    engine::Menu* page = dailyPage();
    // A disabled page is still sliding in or already waiting for a board, so a second choice is
    // refused here.
    if (sender == nullptr || page == nullptr || sender->parent() != page || !page->isEnabled()) {
        return;
    }
    PlayEffect(theme::kClickSound);
    daily_play::Session& session = daily_play::Current();
    // The day comes from the page, not from the clock, and n starts at 0 for the first board;
    // menuCallbackAnotherBoard counts on from there.
    session.day = page->userValue();
    session.difficulty = static_cast<daily::Difficulty>(sender->tag());
    session.n = 0;
    // The page stays disabled while the board is made; PollDailyBoard enables it again if none
    // comes.
    page->setEnabled(false);
    StartDailyBoard();
}

// ---- making and showing the board ---------------------------------------------------

void StartLayer::StartDailyBoard() {
    // The caller must have set the session's day, difficulty and n, which are handed to the job
    // below. The result is picked up later by PollDailyBoard.
    daily_play::Session& session = daily_play::Current();
    session.active = true;
    const flow::WindowFrame win = flow::Window();
    // An earlier notice goes first, so that a single child carries this tag and one removal clears
    // it.
    removeChildByTag(kPreparingTag);
    engine::Label* text =
        AddText(*this, flow::Text("DailyPreparing"), 40.f, {win.W / 2.f, 110.f + win.T},
                PlayerInfo::share()->GetFontColor(), kPreparingTag);
    text->setZOrder(5);
    // The notice pulses between opacity 96 and 255 every 0.8 seconds until it is removed.
    text->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.4, 96), engine::FadeTo::create(0.4, 255)})));
    // The job is created on first use and kept for further boards; closing the daily page discards
    // it.
    if (!dailyJob_) {
        dailyJob_ = std::make_unique<DailyBoardJob>();
    }
    dailyJob_->Start(session.day, session.difficulty, session.n);
}

void StartLayer::PollDailyBoard() {
    std::optional<levels::DailyBoard> made;
    // Without a job, or while Poll has nothing to report, the frame ends here. A true result with
    // `made` empty means the making ended without a board.
    if (!dailyJob_ || !dailyJob_->Poll(made)) {
        return;
    }
    removeChildByTag(kPreparingTag);
    daily_play::Session& session = daily_play::Current();
    if (!made) {
        // No candidate passed (never seen): the page or panel takes taps again.
        session.active = false;
        // Either menu may have started the job and been disabled for it, so whichever is present
        // is enabled.
        for (engine::Menu* menu : {dailyPage(), completionPanel()}) {
            if (menu != nullptr) {
                menu->setEnabled(true);
            }
        }
        return;
    }
    // The session takes the board over, because ShowDailyBoard builds the scene from there.
    session.board = std::move(made->board);
    // The page leaves to the left, opposite to the way it goes when closed, while a solved panel
    // is taken away at once.
    if (engine::Menu* page = dailyPage()) {
        flow::SlideAwayAndRemove(*page, -flow::Window().W);
    }
    if (engine::Menu* panel = completionPanel()) {
        panel->removeFromParent();
    }
    ShowDailyBoard();
}

// Needs a board already in the session. As it makes no new one, calling it again starts the same
// board over with a fresh opening time.
void StartLayer::ShowDailyBoard() {
    daily_play::Session& session = daily_play::Current();
    session.openedAt = engine::Director::instance().nowSeconds();
    // The old scene is removed before the new one takes its tag, so that a lookup by tag finds the
    // new board.
    removeChildByTag(kGameSceneTag);
    addChild(GameScene::createDaily(session.board), 0, kGameSceneTag);
    LoadGameMenu();
}

// ---- solved -------------------------------------------------------------------------

void StartLayer::LoadDailySolvedMenu(int seconds) {
    // The solve must already be in the daily record, since the streak is read from there and not
    // passed in.
    const flow::WindowFrame win = flow::Window();
    const daily_play::Session& session = daily_play::Current();
    const engine::Color3B text = PlayerInfo::share()->GetFontColor();

    // Using the completion panel's tag lets completionPanel(), and with it the advertising step,
    // work on this panel unchanged.
    engine::RefPtr<engine::Menu> panel = flow::AddScreenGroup(*this, kCompletionTag);
    flow::AddPanelVeil(*panel);
    engine::Node& container = *flow::ContainerOf(panel.get());
    AddText(container, flow::Text("CompleteMsg"), 60.f, {win.W / 2.f, win.H - 220.f},
            flow::PaletteColour(1), engine::Node::kNoTag);
    AddText(container, Fill(flow::Text("DailyTime"), "{time}", DurationText(seconds)), 40.f,
            {win.W / 2.f, win.H - 300.f}, text, tags::DailySolvedContainer::kTimeTag);
    // The streak is counted at the session's day, so a board finished after midnight still shows
    // the streak of the day it belongs to.
    AddText(container, StreakText(daily::StreakOn(ProgressOf(session.difficulty), session.day)),
            40.f, {win.W / 2.f, win.H - 370.f}, text, tags::DailySolvedContainer::kStreakTag);

    engine::RefPtr<engine::MenuItem> another = flow::MakeBoxButton(
        static_cast<int>(kRowWidth), static_cast<int>(kRowHeight), flow::PaletteColour(0), "",
        flow::Handler(this, &StartLayer::menuCallbackAnotherBoard));
    if (engine::Node* face = another->normalFace()) {
        AddText(*face, flow::Text("DailyAnother"), 44.f, {kRowWidth / 2.f, kRowHeight / 2.f},
                theme::kDark, engine::Node::kNoTag);
    }
    another->setPosition(win.W / 2.f, win.H / 2.f);
    // Under this tag the button stands in for the next-level button, and actionShowAds sizes its
    // offer from it.
    panel->addChild(another, 0, tags::CompletionPanel::kNextLevelTag);

    engine::RefPtr<engine::MenuItem> home = flow::MakeBoxButton(
        static_cast<int>(kRowWidth / 2.f), static_cast<int>(kRowHeight), flow::PaletteColour(2),
        "btn_home.png", flow::Handler(this, &StartLayer::menuCallbackCloseResult));
    home->setPosition(win.W / 2.f, win.H / 2.f - 190.f);
    panel->addChild(home);

    BringInCompletionPanel(*panel);
}

void StartLayer::menuCallbackAnotherBoard(engine::Node* sender) {
    engine::Menu* panel = completionPanel();
    // The sender must sit directly on the panel in place, and no board may be in the making;
    // otherwise a repeated tap would raise n again.
    if (sender == nullptr || panel == nullptr || sender->parent() != panel ||
        (dailyJob_ && dailyJob_->Running())) {
        return;
    }
    PlayEffect(theme::kClickSound);
    panel->setEnabled(false);
    // Raised before the start because StartDailyBoard passes n on; day and difficulty stay as they
    // are. If no board comes of it, n keeps its new value and the next tap asks for the one after.
    ++daily_play::Current().n;
    StartDailyBoard();
}
