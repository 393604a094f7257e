#include "host/desktop/app/Verbosity.h"

#include <fcntl.h>   // open
#include <unistd.h>  // dup, dup2, close

#include <cstdio>  // std::fflush before stderr moves
#include <string_view>

#include "bridge/DebugLog.h"

namespace desktop {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

bool& verboseFlag() {
    static bool flag = kDebugBuild;
    return flag;
}

}  // namespace

void setVerbose(bool on) {
    verboseFlag() = on || kDebugBuild;
    if (verboseFlag()) {
        bridge::setDebugLogSink({});
    } else {
        bridge::setDebugLogSink([](std::string_view, std::string_view) {});
    }
}

bool verbose() {
    return verboseFlag();
}

LibraryChatterMuted::LibraryChatterMuted() {
    if (verbose()) {
        return;
    }
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    std::fflush(stderr);
    savedStderr_ = dup(STDERR_FILENO);
    if (savedStderr_ >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    close(nowhere);
}

LibraryChatterMuted::~LibraryChatterMuted() {
    if (savedStderr_ >= 0) {
        std::fflush(stderr);
        dup2(savedStderr_, STDERR_FILENO);
        close(savedStderr_);
    }
}

}  // namespace desktop
