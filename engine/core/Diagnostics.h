// The engine's one diagnostic channel. A warning names its area ("audio",
// "renderer", "files", ...) and says in one line what went wrong and what
// the engine does instead; by default it goes to stderr as "area: message".
// Misuse of the core API (adding a node that already has a parent, ...) is
// reported the same way under the area "misuse", in debug builds only: a
// release build drops the call quietly, as it always did.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

#ifdef NDEBUG
inline constexpr bool kReportsMisuse = false;
#else
inline constexpr bool kReportsMisuse = true;
#endif

using DiagnosticSink = std::function<void(std::string_view area, std::string_view message)>;

// Where warnings go from now on; an empty sink restores stderr.
void setDiagnosticSink(DiagnosticSink sink);

void warn(std::string_view area, std::string_view message);

// warn("misuse", what) when kReportsMisuse, else nothing.
void reportMisuse(std::string_view what);

}  // namespace engine
