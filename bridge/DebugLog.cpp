#include "bridge/DebugLog.h"

#include <cstdio>
#include <utility>

namespace bridge {
namespace {

DebugLogSink& installedSink() {
    static DebugLogSink sink;
    return sink;
}

}  // namespace

void setDebugLogSink(DebugLogSink sink) {
    installedSink() = std::move(sink);
}

void warningLog(std::string_view tag, std::string_view text) {
    std::fprintf(stderr, "W/%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
}

void debugLog(std::string_view tag, std::string_view text) {
    const DebugLogSink& sink = installedSink();
    if (sink) {
        sink(tag, text);
        return;
    }
    std::fprintf(stderr, "D/%.*s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 static_cast<int>(text.size()), text.data());
}

}  // namespace bridge
