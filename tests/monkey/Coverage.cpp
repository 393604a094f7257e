#include "tests/monkey/Coverage.h"

#include "engine/core/MenuItem.h"
#include "engine/render/NinePatch.h"
#include "engine/render/Sprite.h"
#include "screens/CCAlert.h"
#include "screens/GameScene.h"
#include "screens/RateAppLayer.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace monkey {
namespace {

constexpr int kIconTag = 100;

std::string pictureOf(const engine::Node* node) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        return sprite->pictureName();
    }
    if (const auto* box = dynamic_cast<const engine::NinePatch*>(node)) {
        return box->pictureName();
    }
    return {};
}

bool holdsPicture(const engine::Node& node, const std::string& picture) {
    if (pictureOf(&node) == picture) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (holdsPicture(*child, picture)) {
            return true;
        }
    }
    return false;
}

const char* mainLayerScreen(int tag) {
    switch (tag) {
        case StartLayer::kMainMenuTag:
            return "main menu";
        case StartLayer::kLevelScreenTag:
            return "level screen";
        case StartLayer::kStagePageTag:
            return "stage page";
        case StartLayer::kPlayBarTag:
            return "play bar";
        case StartLayer::kCompletionTag:
            return "completion panel";
        case StartLayer::kPauseTag:
            return "pause panel";
        case StartLayer::kGameSceneTag:
            return "board";
        default:
            return nullptr;
    }
}

const char* alertName(int identifier) {
    switch (identifier) {
        case StartLayer::kAlertNoMoreHint:
            return "alert: no more hints";
        case StartLayer::kAlertAskReward:
            return "alert: watch a video";
        case StartLayer::kAlertExit:
            return "alert: exit";
        case StartLayer::kAlertMoreGames:
            return "alert: more games";
        default:
            return "alert: other";
    }
}

}  // namespace

std::string buttonPicture(const engine::Node& item) {
    const auto* button = dynamic_cast<const engine::MenuItem*>(&item);
    const engine::Node* face = button != nullptr ? button->normalFace() : nullptr;
    if (face == nullptr) {
        return "(no face)";
    }
    if (const engine::Node* icon = face->childByTag(kIconTag); !pictureOf(icon).empty()) {
        return pictureOf(icon);
    }
    const std::string picture = pictureOf(face);
    return picture.empty() ? face->typeName() : picture;
}

void Coverage::observe(const engine::Node& scene, const desktop::DesktopActivity& host) {
    observeTree(scene);
    if (const char* overlay = desktop::overlayName(host.overlay())) {
        see(std::string("stand-in: ") + overlay);
    }
    if (const PlayerInfo* info = PlayerInfo::share(); info != nullptr && info->nightMode) {
        see("night scheme");
    }
    if (GetMusVol() < 0.5f) {
        see("sound off");
    }
}

void Coverage::observeTree(const engine::Node& node) {
    if (const char* name = node.className()) {
        see(std::string("class: ") + name);
    }
    if (dynamic_cast<const StartLayer*>(&node) != nullptr) {
        observeMainLayer(node);
    }
    if (const auto* board = dynamic_cast<const GameScene*>(&node)) {
        if (board->childByTag(GameScene::kPaletteTag) != nullptr) {
            see("palette");
        }
        if (board->isTutorial && board->tutorialStep > 0) {
            see("tutorial step " + std::to_string(board->tutorialStep));
        }
    }
    if (dynamic_cast<const RateAppLayer*>(&node) != nullptr) {
        if (node.childByTag(RateAppLayer::kPromptTag) != nullptr) {
            see("rate prompt");
        }
        if (node.childByTag(RateAppLayer::kThanksTag) != nullptr) {
            see("rate prompt: thanks");
        }
    }
    for (const auto& child : node.children()) {
        observeTree(*child);
    }
}

void Coverage::observeMainLayer(const engine::Node& layer) {
    for (const auto& child : layer.children()) {
        if (const char* screen = mainLayerScreen(child->tag())) {
            see(screen);
        }
        if (child->tag() == StartLayer::kStagePageTag) {
            see("stage page " + std::to_string(child->userValue() + 1));
        }
        if (child->tag() == StartLayer::kCompletionTag && holdsPicture(*child, "ads_icon.png")) {
            see("completion panel: video offer");
        }
        if (dynamic_cast<const CCAlert*>(child.get()) != nullptr) {
            see(alertName(child->userValue()));
        }
    }
}

std::vector<std::string> Coverage::missing(const std::vector<std::string>& wanted) const {
    std::vector<std::string> out;
    for (const std::string& sight : wanted) {
        if (!reached(sight)) {
            out.push_back(sight);
        }
    }
    return out;
}

void Coverage::print(std::ostream& out) const {
    out << "coverage (sight: times seen, after an event and once it settled)\n";
    for (const auto& [sight, events] : sights_) {
        out << "  " << sight << ": " << events << '\n';
    }
    out << "counts\n";
    for (const auto& [what, n] : counts_) {
        out << "  " << what << ": " << n << '\n';
    }
}

}  // namespace monkey
