// What a monkey run reached: the screens, panels, alerts, tutorial steps,
// stand-ins and game classes seen in the live tree after each event, the
// pictures of the buttons tapped, and a few counts (lives, solved boards,
// hints). Printed at the end; a run can require some sights.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "host/desktop/activity/DesktopActivity.h"

namespace monkey {

class Coverage {
  public:
    // Records what shows now.
    void observe(const engine::Node& scene, const desktop::DesktopActivity& host);
    // A button showing `picture` was tapped.
    void tapped(const std::string& picture) { ++counts_["tapped: " + picture]; }
    void count(const std::string& what, long by = 1) { counts_[what] += by; }

    bool reached(const std::string& sight) const { return sights_.contains(sight); }
    // Those of `wanted` not reached.
    std::vector<std::string> missing(const std::vector<std::string>& wanted) const;

    // Each sight with the number of times it was seen, then the counts.
    void print(std::ostream& out) const;

  private:
    void see(const std::string& sight) { ++sights_[sight]; }
    void observeTree(const engine::Node& node);
    void observeMainLayer(const engine::Node& layer);

    std::map<std::string, long> sights_;
    std::map<std::string, long> counts_;
};

// A button's picture: its icon when it has one, else its face's picture.
std::string buttonPicture(const engine::Node& item);

}  // namespace monkey
