// Planted includes for the layering check's own test; never compiled.
#include <jni.h>
#include <SDL2/SDL.h>
#include "bridge/jni/JniHost.h"
