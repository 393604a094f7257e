#include "bridge/DebugLog.h"

#include <cstdio>
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>  // a phone discards stderr: lines go to its log
#endif

namespace bridge {
namespace {

DebugLogSink& installedSink() {
    static DebugLogSink sink;
    return sink;
}

// One line of the platform's log: "<level>/<tag>: <text>" on stderr.
void writeLine(char level, std::string_view tag, std::string_view text) {
#ifdef __ANDROID__
    __android_log_write(level == 'W' ? ANDROID_LOG_WARN : ANDROID_LOG_DEBUG,
                        std::string(tag).c_str(), std::string(text).c_str());
#else
    std::fprintf(stderr, "%c/%.*s: %.*s\n", level, static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
#endif
}

}  // namespace

void setDebugLogSink(DebugLogSink sink) {
    installedSink() = std::move(sink);
}

void warningLog(std::string_view tag, std::string_view text) {
    writeLine('W', tag, text);
}

void debugLog(std::string_view tag, std::string_view text) {
    const DebugLogSink& sink = installedSink();
    if (sink) {
        sink(tag, text);
        return;
    }
    writeLine('D', tag, text);
}

}  // namespace bridge
