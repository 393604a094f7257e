// Writes the campaign as the C++ source of the puzzle core's catalogue
// (puzzle/CampaignCatalogue.h): the records holder by holder, the fixed
// boards by reference, and the campaign table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/levels/CampaignGenerator.h"

namespace levels {

std::string CatalogueSource(const std::vector<CampaignSlot>& slots, std::uint64_t seed);

}  // namespace levels
