#include "engine/core/Diagnostics.h"

#include <cstdio>  // std::fprintf, the default sink
#include <string>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>  // a phone discards stderr: warnings go to its log
#endif

namespace engine {
namespace {

// This file's own path tells where the source tree starts.
constexpr std::string_view kThisFile = __FILE__;
constexpr std::string_view kThisFileInTree = "engine/core/Diagnostics.cpp";

std::string lineOf(const Diagnostic& report) {
    std::string line(report.message);
    if constexpr (kReportsMisuse) {
        line += " (" + std::string(report.where.relativeFile()) + ":" +
                std::to_string(report.where.line) + ")";
    }
    return line;
}

void writeToStderr(const Diagnostic& report) {
    const std::string line = lineOf(report);
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_WARN, std::string(report.area).c_str(), line.c_str());
#else
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(report.area.size()), report.area.data(),
                 line.c_str());
#endif
}

DiagnosticSink& currentSink() {
    static DiagnosticSink sink = writeToStderr;
    return sink;
}

}  // namespace

std::string_view SourcePlace::relativeFile() const {
    const std::string_view path(file);
    const bool inTree = kThisFile.ends_with(kThisFileInTree);
    const std::string_view root = kThisFile.substr(0, kThisFile.size() - kThisFileInTree.size());
    return inTree && path.starts_with(root) ? path.substr(root.size()) : path;
}

void setDiagnosticSink(DiagnosticSink sink) {
    currentSink() = sink ? std::move(sink) : DiagnosticSink(writeToStderr);
}

void warn(std::string_view area, std::string_view message, SourcePlace where) {
    currentSink()(Diagnostic{area, message, where});
}

void reportMisuse(std::string_view what, SourcePlace where) {
    if constexpr (kReportsMisuse) {
        warn("misuse", what, where);
    }
}

}  // namespace engine
