// Planted includes for the layering check's own test; never compiled.
#include "host/module/GameInput.h"
#include "host/jvm/native/JvmLifecycle.h"
#include "tests/support/Fixture.h"
#include "screens/StartLayer.h"
