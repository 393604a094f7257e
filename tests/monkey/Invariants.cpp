#include "tests/monkey/Invariants.h"

#include <algorithm>
#include <map>

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/render/Label.h"
#include "puzzle/Board.h"
#include "puzzle/Palette.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "screens/Tags.h"
#include "services/PlayerInfo.h"

namespace monkey {
namespace {

bool sameReserved(const SavedRecord& a, const SavedRecord& b) {
    return a.head == b.head && a.mid == b.mid && a.flags == b.flags;
}

std::string levelName(std::size_t index) {
    return "stage " + std::to_string(index / 50 + 1) + " level " + std::to_string(index % 50 + 1);
}

const StartLayer* startLayerIn(const engine::Node& scene) {
    for (const auto& child : scene.children()) {
        if (const auto* layer = dynamic_cast<const StartLayer*>(child.get())) {
            return layer;
        }
    }
    return nullptr;
}

std::string labelText(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::Label*>(node);
    return label != nullptr ? label->text() : std::string();
}

// The first whole number in a text, or -1.
int firstNumber(const std::string& text) {
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string::npos) {
        return -1;
    }
    return std::stoi(text.substr(start, 9));
}

// Each cell of a board in play shows the colour the player gave it, and no
// other. The board view draws every cell from the board globals
// (GameScene::DrawCell), so this catches a change of the player's colours
// that skips the redraw, and a redraw that draws another colour.
void checkBoardFills(const GameScene& view, std::vector<std::string>& broken) {
    const engine::Node* cells = view.childByTag(GameScene::kBoardTag);
    if (view.isTutorial || cells == nullptr) {
        return;  // the tutorial shows solutions the player never chose
    }
    for (const auto& child : cells->children()) {
        const int index = child->tag();
        if (dynamic_cast<const engine::MenuItem*>(child.get()) == nullptr || index < 0 ||
            index >= puzzle::kMaxCells) {
            continue;
        }
        const int colour = blockIconInputType[index];
        const engine::Node* fill = child->childByTag(tags::BoardCell::kFillTag);
        if (colour < 0 && fill != nullptr) {
            broken.push_back("cell " + std::to_string(index) + " shows a colour it does not hold");
        } else if (colour >= 0) {
            const PaletteColor& c = gamecolors[colour];
            if (fill == nullptr || !(fill->color() == engine::Color3B{c.r, c.g, c.b})) {
                broken.push_back("cell " + std::to_string(index) + " does not show its colour " +
                                 std::to_string(colour));
            }
        }
    }
}

// The play bar's hint count and the main menu's completion label say what
// the record holds.
void checkShownCounts(const StartLayer& layer, std::vector<std::string>& broken) {
    const PlayerInfo* info = PlayerInfo::share();
    if (info == nullptr) {
        return;
    }
    const engine::Node* bar = layer.childByTag(StartLayer::kPlayBarTag);
    const auto* hint = dynamic_cast<const engine::MenuItem*>(
        bar != nullptr ? bar->childByTag(tags::PlayBar::kHintTag) : nullptr);
    if (hint != nullptr && hint->normalFace() != nullptr) {
        const std::string shown =
            labelText(hint->normalFace()->childByTag(tags::HintButtonFace::kCountTag));
        if (shown != std::to_string(info->hintCount)) {
            broken.push_back("the hint button shows '" + shown + "' with " +
                             std::to_string(info->hintCount) + " hints");
        }
    }
    const auto* menu =
        dynamic_cast<const engine::Menu*>(layer.childByTag(StartLayer::kMainMenuTag));
    if (menu != nullptr && menu->isEnabled()) {
        const engine::Node* container = menu->childByTag(tags::MainMenu::kContainerTag);
        const std::string shown =
            container != nullptr
                ? labelText(container->childByTag(tags::MainMenuContainer::kCompletedLabelTag))
                : "";
        if (firstNumber(shown) != info->GetLastLevel(-1) / 2) {
            broken.push_back("the main menu shows '" + shown + "' with " +
                             std::to_string(info->GetLastLevel(-1)) + " levels solved in order");
        }
    }
}

}  // namespace

std::size_t countNodes(const engine::Node& root) {
    std::size_t n = 1;
    for (const auto& child : root.children()) {
        n += countNodes(*child);
    }
    return n;
}

void Invariants::beginLife(const std::optional<std::vector<std::uint8_t>>& fileAtStart,
                           bool keptFromLastLife) {
    expected_ = recordAfterLoading(fileAtStart);
    fileAtStart_ = fileAtStart;
    if (!keptFromLastLife) {
        solvedFloor_.fill(false);
    }
    for (std::size_t i = 0; i < expected_.solved.size(); ++i) {
        solvedFloor_[i] = solvedFloor_[i] || expected_.solved[i] != 0;
    }
    loaded_ = false;
}

std::vector<std::string> Invariants::check(const std::string& progressPath) {
    std::vector<std::string> broken;
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) {
        broken.push_back("no scene is running");
        return broken;
    }
    const StartLayer* layer = startLayerIn(*scene);
    if (layer != nullptr) {
        loaded_ = true;
        if (g_pStartLayer != layer) {
            broken.push_back("g_pStartLayer is not the running main layer");
        }
    } else if (loaded_ && !engine::Director::instance().isFading()) {
        broken.push_back("the main layer left the running scene");
    } else if (!loaded_ && engine::Director::instance().frameCount() > kStartLayerDeadline) {
        broken.push_back("no main layer " + std::to_string(kStartLayerDeadline) +
                         " frames after the start");
    }
    if (loaded_) {
        checkRecord(progressPath, broken);
    }
    checkTree(*scene, broken);
    return broken;
}

void Invariants::checkRecord(const std::string& progressPath, std::vector<std::string>& broken) {
    const PlayerInfo* info = PlayerInfo::share();
    if (info == nullptr) {
        broken.push_back("no player record after the splash");
        return;
    }
    const SavedRecord memory = savedFieldsOf(*info);
    if (memory.hints < 0) {
        broken.push_back("the record holds " + std::to_string(memory.hints) + " hints");
    }
    if (!sameReserved(memory, expected_)) {
        broken.push_back("the record's reserved bytes changed");
    }
    for (std::size_t i = 0; i < memory.solved.size(); ++i) {
        if (memory.solved[i] > 1) {
            broken.push_back("the record's mark of " + levelName(i) + " is " +
                             std::to_string(memory.solved[i]));
        }
        if (solvedFloor_[i] && memory.solved[i] == 0) {
            broken.push_back("the record lost the solved " + levelName(i));
        }
    }
    if (info->curStage < 0 || info->curStage > 3 || info->curLevel < -3 || info->curLevel > 49) {
        broken.push_back("stage " + std::to_string(info->curStage) + ", level " +
                         std::to_string(info->curLevel) + " in the record");
    }

    const std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(progressPath);
    if (!bytes) {
        broken.push_back("no progress file after the splash");
    } else if (bytes == fileAtStart_) {
        // Not saved yet in this life (a file that loads whole is not written
        // at the start): the record must still be what was loaded.
        if (memory != expected_) {
            broken.push_back("the record changed without a save");
        }
    } else if (std::string fault = checkSavedFile(*bytes); !fault.empty()) {
        broken.push_back(fault);
    } else {
        const SavedRecord file = parseSavedFile(*bytes);
        if (!sameReserved(file, expected_)) {
            broken.push_back("the progress file's reserved bytes changed");
        }
        if (file.hints != memory.hints) {
            broken.push_back("the progress file holds " + std::to_string(file.hints) +
                             " hints, the record " + std::to_string(memory.hints));
        }
        if (file.solved != memory.solved) {
            broken.push_back("the progress file's solved marks differ from the record's");
        }
    }
    for (std::size_t i = 0; i < memory.solved.size(); ++i) {
        if (memory.solved[i] != 0 && !solvedFloor_[i]) {
            solvedFloor_[i] = true;
            ++solvedInPlay_;
        }
    }
}

void Invariants::checkTree(const engine::Node& scene, std::vector<std::string>& broken) const {
    if (const std::size_t nodes = countNodes(scene); nodes >= kMaxNodes) {
        broken.push_back(std::to_string(nodes) + " nodes in the running scene");
    }
    const StartLayer* layer = startLayerIn(scene);
    if (layer == nullptr) {
        return;
    }
    // Every screen and alert once at most; one leaving takes the tag -1.
    static constexpr int kScreens[] = {
        StartLayer::kMainMenuTag,    StartLayer::kLevelScreenTag, StartLayer::kStagePageTag,
        StartLayer::kPlayBarTag,     StartLayer::kCompletionTag,  StartLayer::kPauseTag,
        StartLayer::kBackgroundTag,  StartLayer::kGameSceneTag,   StartLayer::kAlertNoMoreHint,
        StartLayer::kAlertAskReward, StartLayer::kAlertExit,      StartLayer::kAlertMoreGames};
    std::map<int, int> counts;
    for (const auto& child : layer->children()) {
        ++counts[child->tag()];
    }
    for (const int tag : kScreens) {
        if (counts[tag] > 1) {
            broken.push_back(std::to_string(counts[tag]) + " children of the main layer tagged " +
                             std::to_string(tag));
        }
    }
    if (const auto* board =
            dynamic_cast<const GameScene*>(layer->childByTag(StartLayer::kGameSceneTag))) {
        if (board->tutorialStep < 0 || board->tutorialStep > 14) {
            broken.push_back("tutorial step " + std::to_string(board->tutorialStep));
        }
        checkBoardFills(*board, broken);
    }
    checkShownCounts(*layer, broken);
}

}  // namespace monkey
