#include "engine/core/Diagnostics.h"

#include <cstdio>  // std::fprintf, the default sink
#include <utility>

namespace engine {
namespace {

void writeToStderr(std::string_view area, std::string_view message) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(area.size()), area.data(),
                 static_cast<int>(message.size()), message.data());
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
