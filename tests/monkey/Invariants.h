// What must hold after every event of a monkey run: the game is alive, the
// record and its progress file agree and are sound, no solved level is ever
// lost, each screen exists at most once, the board shows the player's
// colours, the hint button and the main menu's completion label say what the
// record holds, and the node tree stays bounded. (Whether the player can
// always leave a screen needs frames to judge; the monkey run checks that
// itself.)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "tests/monkey/ProgressFile.h"

namespace monkey {

inline constexpr std::size_t kMaxNodes = 5000;
// The splash fades in, holds and fades out in 3.5 s; the main layer must be
// there well within this many frames (counted, since a stalled clock can
// move seconds on in one frame).
inline constexpr std::uint64_t kStartLayerDeadline = 600;

class Invariants {
  public:
    // A new life begins with `fileAtStart` as the progress file (nothing: no
    // file). `keptFromLastLife`: the file is the one the last life left, so
    // the levels solved before stay solved.
    void beginLife(const std::optional<std::vector<std::uint8_t>>& fileAtStart,
                   bool keptFromLastLife);

    // Checks the game after an event. Returns what is broken (empty when
    // all holds).
    std::vector<std::string> check(const std::string& progressPath);

    // The main layer has appeared in this life (the record is loaded).
    bool gameLoaded() const { return loaded_; }
    // Levels that became solved in play, over every life.
    long levelsSolvedInPlay() const { return solvedInPlay_; }

  private:
    void checkRecord(const std::string& progressPath, std::vector<std::string>& broken);
    void checkTree(const engine::Node& scene, std::vector<std::string>& broken) const;

    SavedRecord expected_;  // the fields the game must keep as loaded
    std::optional<std::vector<std::uint8_t>> fileAtStart_;
    std::array<bool, kCampaignLevels> solvedFloor_{};
    bool loaded_ = false;
    long solvedInPlay_ = 0;
};

// Nodes in the tree under `root`, itself included.
std::size_t countNodes(const engine::Node& root);

}  // namespace monkey
