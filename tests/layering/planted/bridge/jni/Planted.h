// Planted includes for the layering check's own test; never compiled.
#include <SDL2/SDL.h>
#include <jni.h>
#include "bridge/jni/JniHost.h"
