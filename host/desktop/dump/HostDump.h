// The desktop host activity's state as JSON for the state dump: banner,
// stand-in, achievements, opened URLs and every host method call in order.
#pragma once

#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/dump/JsonWriter.h"

namespace desktop {

void writeHost(JsonWriter& out, const DesktopActivity& host);

}  // namespace desktop
