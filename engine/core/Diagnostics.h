// The engine's one diagnostic channel. A warning names its area ("audio",
// "renderer", "files", ...) and says in one line what went wrong and what
// the engine does instead; by default it goes to stderr as "area: message".
// Misuse of the core API (adding a node that already has a parent, ...) is
// reported the same way under the area "misuse", in debug builds only: a
// release build drops the call quietly, as it always did. Each report
// carries the place in the source that made it; stderr shows it in debug
// builds ("area: message (engine/core/Node.cpp:88)").
#pragma once

#include <functional>
#include <string_view>

namespace engine {

#ifdef NDEBUG
inline constexpr bool kReportsMisuse = false;
#else
inline constexpr bool kReportsMisuse = true;
#endif

// A place in the source, taken where a default argument is evaluated: at the
// caller (the compilers' builtins, as the standard library's source_location
// is missing from the clang and emscripten builds).
struct SourcePlace {
    const char* file = "";
    unsigned line = 0;

    static constexpr SourcePlace here(const char* file = __builtin_FILE(),
                                      unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    // The file relative to the source tree ("engine/core/Node.cpp").
    std::string_view relativeFile() const;
};

struct Diagnostic {
    std::string_view area;
    std::string_view message;
    SourcePlace where;
};

using DiagnosticSink = std::function<void(const Diagnostic&)>;

// Where warnings go from now on; an empty sink restores stderr.
void setDiagnosticSink(DiagnosticSink sink);

void warn(std::string_view area, std::string_view message, SourcePlace where = SourcePlace::here());

// warn("misuse", what) when kReportsMisuse, else nothing.
void reportMisuse(std::string_view what, SourcePlace where = SourcePlace::here());

}  // namespace engine
