#include "engine/platform/SaveProblems.h"

#include <cstring>  // std::strerror
#include <set>

#include "engine/core/Diagnostics.h"

namespace engine {

void reportSaveProblem(const std::string& file, const std::string& problem) {
    static std::set<std::string> said;
    std::string line = file + ": " + problem;
    if (said.insert(line).second) {
        warn("saves", line);
    }
}

std::string errorText(int error) {
    return std::strerror(error);
}

}  // namespace engine
