#include "tools/levels/CatalogueWriter.h"

#include <algorithm>
#include <cstdlib>

#include "puzzle/FixedBoards.h"

namespace levels {
namespace {

std::string HolderLiteral(puzzle::HolderId holder) {
    return "HolderId::L" + std::to_string(puzzle::HolderIndex(holder) + 1);
}

std::string Where(const CampaignSlot& slot) {
    return "stage " + std::to_string(slot.stage) + ", level " + std::to_string(slot.level);
}

// Routines in the order of their number; a shorter name first on a tie.
bool RoutineBefore(const CampaignSlot* a, const CampaignSlot* b) {
    if (a->holder != b->holder) {
        return puzzle::HolderIndex(a->holder) < puzzle::HolderIndex(b->holder);
    }
    const long na = std::strtol(a->routine.c_str() + 5, nullptr, 10);
    const long nb = std::strtol(b->routine.c_str() + 5, nullptr, 10);
    return na != nb ? na < nb : a->routine.size() < b->routine.size();
}

int FixedIndex(const CampaignSlot& slot) {
    for (std::size_t i = 0; i < puzzle::kFixedBoards.size(); ++i) {
        const puzzle::FixedBoard& f = puzzle::kFixedBoards[i];
        if (f.stage == slot.stage && f.level == slot.level) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void WriteRecord(std::string& out, const CampaignSlot& slot) {
    if (slot.fixed) {
        out += "    kFixedBoards[" + std::to_string(FixedIndex(slot)) + "].record,  // " +
               Where(slot) + "\n";
        return;
    }
    out += "    // " + Where(slot) + "\n";
    out += "    {" + HolderLiteral(slot.holder) + ", \"" + slot.routine + "\", {" +
           std::to_string(slot.width) + ", " + std::to_string(slot.height) + ",\n";
    for (int r = 0; r < slot.height; ++r) {
        const std::size_t from = static_cast<std::size_t>(r * slot.width);
        out += "        \"" + slot.cells.substr(from, static_cast<std::size_t>(slot.width)) + "\"";
        out += r + 1 < slot.height ? "\n" : "}},\n";
    }
}

void WriteTable(std::string& out, const std::vector<CampaignSlot>& slots) {
    constexpr int kPerLine = 5;
    out += "inline constexpr CampaignTable kCampaignTable = {{\n";
    for (int stage = 0; stage < puzzle::kStageCount; ++stage) {
        out += "    {{  // stage " + std::to_string(stage) + "\n";
        for (int level = 0; level < puzzle::kLevelsPerStage; ++level) {
            const CampaignSlot& slot =
                slots[static_cast<std::size_t>(stage * puzzle::kLevelsPerStage + level)];
            out += level % kPerLine == 0 ? "        " : " ";
            out += "{" + HolderLiteral(slot.holder) + ", \"" + slot.routine + "\"},";
            if (level % kPerLine == kPerLine - 1) {
                out += "  // " + std::to_string(level - kPerLine + 1) + "-" +
                       std::to_string(level) + "\n";
            }
        }
        out += "    }},\n";
    }
    out += "}};\n";
}

}  // namespace

std::string CatalogueSource(const std::vector<CampaignSlot>& slots, std::uint64_t seed) {
    std::string out;
    out +=
        "// The campaign: 200 board routines in four holders, and the table of the\n"
        "// routine that each stage and level plays. Written by the level tool:\n"
        "//   pexiro-levels generate --seed " +
        std::to_string(seed) +
        "\n"
        "// Regenerate rather than edit; `pexiro-levels check` certifies the result.\n"
        "#pragma once\n"
        "\n"
        "#include <array>\n"
        "\n"
        "#include \"puzzle/BoardRecord.h\"\n"
        "#include \"puzzle/FixedBoards.h\"\n"
        "\n"
        "namespace puzzle {\n"
        "\n"
        "// clang-format off\n"
        "inline constexpr std::array<BoardRecord, kCampaignBoardCount> kCampaignRecords = {{\n";
    std::vector<const CampaignSlot*> ordered;
    for (const CampaignSlot& slot : slots) {
        ordered.push_back(&slot);
    }
    std::sort(ordered.begin(), ordered.end(), RoutineBefore);
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (i == 0 || ordered[i]->holder != ordered[i - 1]->holder) {
            out += "    // " +
                   std::string(puzzle::kHolderNames[static_cast<std::size_t>(
                       puzzle::HolderIndex(ordered[i]->holder))]) +
                   "\n";
        }
        WriteRecord(out, *ordered[i]);
    }
    out += "}};\n\n";
    WriteTable(out, slots);
    out +=
        "// clang-format on\n"
        "\n"
        "}  // namespace puzzle\n";
    return out;
}

}  // namespace levels
