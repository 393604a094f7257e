// The completion panel after a solved puzzle: the congratulation, the stage's
// and the whole game's percentages, the next-level, home and replay buttons,
// the five achievement reports, and the advertising step once the panel has
// arrived (an interstitial, or else the offer of a rewarded video for a hint).
#include <pexiro/BuildSettings.h>

#include <string>
#include <string_view>

#include "bridge/ObjCalls.h"
#include "engine/core/Actions.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "screens/FlowWidgets.h"
#include "screens/RewardedHint.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/CountFormat.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace {

constexpr int kInterstitialCoolDown = 180;
constexpr std::string_view kNamePlace = "{name}";
constexpr std::string_view kPercentPlace = "{percent}";

// The panel's stage and overall lines: the table's "PercentLine" with "{name}"
// and "{percent}" replaced by the name and the percentage text (a table
// without a usable one gives "<name> : <percentage text>").
std::string PercentageLine(const std::string& name, int percentage) {
    // The percentage text is finished first because both the filled line and the plain fallback
    // below use it.
    const std::string percent = FormatCount(flow::Text("TotalCompleted").c_str(), percentage);
    std::string line = flow::Text("PercentLine");
    const std::size_t namePlace = line.find(kNamePlace);
    const std::size_t percentPlace = line.find(kPercentPlace);
    // The name's place must end before the percentage's place begins, since the replacements below
    // rely on that order. A table line such as "{percent} {name}" therefore gets the plain form
    // too.
    if (namePlace == std::string::npos || percentPlace == std::string::npos ||
        percentPlace < namePlace + kNamePlace.size()) {
        return name + " : " + percent;
    }
    // The later place is filled first, so the earlier position stays valid. In "{name}: {percent}"
    // the places are at 0 and 8; putting "Easy" in first would move the second to 6.
    line.replace(percentPlace, kPercentPlace.size(), percent);
    line.replace(namePlace, kNamePlace.size(), name);
    return line;
}

void AddLine(engine::Node& container, const std::string& text, float size, float y,
             engine::Color3B colour) {
    engine::RefPtr<engine::Label> label = flow::MakeLabel(text, size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(flow::Window().W / 2.f, y);
    label->setColor(colour);
    container.addChild(label);
}

// Sends the current value of the four stages and of the whole game, whichever stage was just
// played. A last level of 37 reports 74 for its stage; the overall figure is halved in whole
// numbers, so 37 reports 18.
void ReportAchievements(const PlayerInfo& record) {
    for (int stage = 0; stage < PlayerInfo::kStageCount; ++stage) {
        ObjCalls::ReportAchievement(2 * record.GetLastLevel(stage),
                                    pexiro::settings::kAchievementStage[stage]);
    }
    ObjCalls::ReportAchievement(record.GetLastLevel(-1) / 2, pexiro::settings::kAchievementAll);
}

}  // namespace

// Reads its percentages from the player's record, so the solved level must be recorded before this
// is called.
void StartLayer::LoadCompletedMenu() {
    const flow::WindowFrame win = flow::Window();
    const PlayerInfo& record = *PlayerInfo::share();

    engine::RefPtr<engine::Menu> panel = flow::AddScreenGroup(*this, kCompletionTag);
    flow::AddPanelVeil(*panel);
    engine::Node& container = *flow::ContainerOf(panel.get());
    const engine::Color3B text = record.GetFontColor();
    AddLine(container, flow::Text("CompleteMsg"), 60.f, win.H - 220.f, flow::PaletteColour(1));
    // Doubling makes level 50 of a stage read as 100 percent.
    AddLine(container,
            PercentageLine(flow::StageNameText(record.curStage),
                           2 * record.GetLastLevel(record.curStage)),
            40.f, win.H - 300.f, text);
    AddLine(container, PercentageLine(flow::Text("allLevel"), record.GetLastLevel(-1) / 2), 40.f,
            win.H - 370.f, text);
    // actionShowAds finds the button by this tag and takes the offer's size from it; without the
    // tag no offer is made.
    flow::AddPanelButtons(*this, *panel, win.H / 2.f)->setTag(tags::CompletionPanel::kNextLevelTag);

    BringInCompletionPanel(*panel);
    ReportAchievements(record);
}

// Shared by the level panel and the solved panel of a daily board. The advertising step runs two
// seconds after the call: one of waiting, half of sliding and half at rest.
void StartLayer::BringInCompletionPanel(engine::Menu& panel) {
    PlayEffect("finish.mp3");
    panel.runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.0), engine::MoveTo::create(0.5, {0.f, 0.f}),
         engine::DelayTime::create(0.5),
         engine::CallFunc::create([this](engine::Node* sender) { actionShowAds(sender); })}));
    if (engine::Menu* bar = playBar()) {
        bar->setEnabled(false);
    }
}

// An interstitial ends the step, so the rewarded offer is not added on top of it.
void StartLayer::actionShowAds(engine::Node* /*sender*/) {
    if (ObjCalls::ADS_HasInterstitialCached(kInterstitialCoolDown)) {
        ObjCalls::ADS_ShowInterstitial(0);
        return;
    }
    if (!rewarded_hint::Ready(rewarded_hint::kPanelCoolDownSeconds)) {
        return;
    }
    // The panel is looked up afresh, as it may have been closed since its arrival was started.
    engine::Menu* panel = completionPanel();
    engine::Node* next =
        panel != nullptr ? panel->childByTag(tags::CompletionPanel::kNextLevelTag) : nullptr;
    if (next == nullptr) {
        return;
    }
    const flow::WindowFrame win = flow::Window();
    // The offer is as wide as the next button and half as high plus 8, so a height of 120 gives
    // 68.
    const engine::Size playSize = next->boundingBox().size;
    engine::RefPtr<engine::MenuItem> offer = flow::MakeBoxButton(
        static_cast<int>(playSize.width), static_cast<int>(playSize.height / 2.f + 8.f),
        flow::PaletteColour(0), "ads_icon.png", flow::Handler(this, &StartLayer::AskRward));
    if (engine::Node* icon = offer->normalFace() != nullptr
                                 ? offer->normalFace()->childByTag(tags::ButtonFace::kIconTag)
                                 : nullptr) {
        icon->setScale(0.7f);
    }
    offer->setPosition(win.W / 2.f, win.H / 2.f - 340.f);
    panel->addChild(offer);
}

// The offer is hidden rather than removed, so it remains the panel's child while its own callback
// runs.
void StartLayer::AskRward(engine::Node* sender) {
    PlayEffect(theme::kClickSound);
    flow::AddAlert(*this, "askReward", kAlertAskReward, AlertYesNo);
    if (sender != nullptr) {
        sender->setVisible(false);
    }
}
