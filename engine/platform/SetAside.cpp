#include "engine/platform/SetAside.h"

#include <cerrno>

#include "engine/platform/SaveNames.h"
#include "engine/platform/SaveProblems.h"

namespace engine {
namespace {

// Enough for every file set aside within one second of a run.
constexpr int kNameAttempts = 100;

std::string timeStamp(std::time_t now) {
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    }
    return text;
}

}  // namespace

SetAsideResult setAside(const std::string& path, const std::string& tag, std::time_t now,
                        FileOps& ops) {
    const std::string file = followLinks(path);
    if (!ops.permissions(file)) {
        return {};
    }
    const std::string plain = file + '.' + tag;
    const std::string stamped = plain + '-' + timeStamp(now);
    const NewFile place = createUnderFreeName(
        ops,
        [&](int attempt) {
            if (attempt == 0) {
                return plain;
            }
            return attempt == 1 ? stamped : stamped + '-' + std::to_string(attempt);
        },
        kNameAttempts);
    if (place.fd < 0) {
        return {SetAsideResult::Outcome::Failed, {}, errno};
    }
    ops.close(place.fd);
    if (!ops.rename(file, place.path)) {
        const int error = errno;
        ops.remove(place.path);
        return {SetAsideResult::Outcome::Failed, {}, error};
    }
    ops.syncFolder(folderOf(file));
    return {SetAsideResult::Outcome::Moved, place.path, 0};
}

bool setAsideUnreadable(const std::string& path, const std::string& what, std::time_t now,
                        FileOps& ops) {
    const SetAsideResult result = setAside(path, "damaged", now, ops);
    switch (result.outcome) {
        case SetAsideResult::Outcome::NothingThere:
            return true;
        case SetAsideResult::Outcome::Moved:
            reportSaveProblem(path, "cannot be read as " + what + "; kept as " + result.movedTo);
            return true;
        case SetAsideResult::Outcome::Failed:
            break;
    }
    reportSaveProblem(path, "cannot be read as " + what + " nor set aside (" +
                                errorText(result.error) + "); this run saves nothing over it");
    return false;
}

}  // namespace engine
