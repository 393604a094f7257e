#include "tests/monkey/Invariants.h"

#include <algorithm>
#include <map>

#include "engine/core/Director.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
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
    }
}

}  // namespace monkey
