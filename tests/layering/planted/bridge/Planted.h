// Planted includes for the layering check's own test; never compiled.
#include <SDL.h>
#include <pexiro/BuildSettings.h>
#include "bridge/HostCall.h"
#include "engine/platform/FileUtils.h"
#include "screens/GameScene.h"
