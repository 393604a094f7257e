// Planted includes for the layering check's own test; never compiled.
#include "tests/engine/platform/TempDir.h"
#include "fuzz/FuzzCheck.h"
