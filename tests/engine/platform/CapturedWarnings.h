// Collects the engine's warnings as "area: message" lines while it lives;
// stderr gets them again afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"

namespace pexiro::testing {

class CapturedWarnings {
  public:
    CapturedWarnings() {
        engine::setDiagnosticSink([this](const engine::Diagnostic& report) {
            lines_.push_back(std::string(report.area) + ": " + std::string(report.message));
        });
    }
    ~CapturedWarnings() { engine::setDiagnosticSink({}); }
    CapturedWarnings(const CapturedWarnings&) = delete;
    CapturedWarnings& operator=(const CapturedWarnings&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace pexiro::testing
