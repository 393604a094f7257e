// The desktop host activity's state as JSON for the state dump: banner,
// stand-in, achievements, opened URLs and the host method calls in order
// (repeats counted, the oldest dropped past the log's bound).
#pragma once

#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/dump/JsonWriter.h"

namespace desktop {

void writeHost(JsonWriter& out, const DesktopActivity& host);

// Inside an object: "calls" [[name, signature, arguments..., {"times": k}
// when k > 1], ...] and, when the log dropped any, "callsDropped" n.
void writeCallLog(JsonWriter& out, const HostCallLog& calls);

}  // namespace desktop
