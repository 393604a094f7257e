#include "engine/core/Diagnostics.h"

#include <cstdio>  // std::fprintf, the default sink
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>  // a phone discards stderr: warnings go to its log
#endif

namespace engine {
namespace {

void writeToStderr(std::string_view area, std::string_view message) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, std::string(area).c_str(), std::string(message).c_str());
#else
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(area.size()), area.data(),
                 static_cast<int>(message.size()), message.data());
#endif
}

DiagnosticSink& currentSink() {
    static DiagnosticSink sink = writeToStderr;
    return sink;
}

}  // namespace

void setDiagnosticSink(DiagnosticSink sink) {
    currentSink() = sink ? std::move(sink) : DiagnosticSink(writeToStderr);
}

void warn(std::string_view area, std::string_view message) {
    currentSink()(area, message);
}

void reportMisuse(std::string_view what) {
    if constexpr (kReportsMisuse) {
        warn("misuse", what);
    }
}

}  // namespace engine
