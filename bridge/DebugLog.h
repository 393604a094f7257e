// Debug lines of the native module under a tag (the platform's debug log on
// the phone). By default they go to stderr as "D/<tag>: <text>".
#pragma once

#include <functional>
#include <string_view>

namespace bridge {

using DebugLogSink = std::function<void(std::string_view tag, std::string_view text)>;

// An empty sink restores the default.
void setDebugLogSink(DebugLogSink sink);
void debugLog(std::string_view tag, std::string_view text);

// A warning, in every build and whatever the sink: "W/<tag>: <text>" on
// stderr (the platform's log on the phone).
void warningLog(std::string_view tag, std::string_view text);

}  // namespace bridge
