// Planted includes for the layering check's own test; never compiled.
#include "host/desktop/app/DesktopSession.h"
#include "host/jvm/native/JvmLifecycle.h"
