#include "host/web/SoundSleep.h"

#include <emscripten.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, setSoundAwake, (int awake), {
    if (Module["pexiroSoundAwake"]) Module["pexiroSoundAwake"](awake !== 0);
});
// clang-format on

}  // namespace

void SoundSleep::opened(double nowSeconds) {
    open_ = true;
    awake_ = true;
    lastSound_ = nowSeconds;
}

void SoundSleep::afterFrame(bool effectsPlaying, double nowSeconds) {
    if (!open_) {
        return;
    }
    if (effectsPlaying) {
        lastSound_ = nowSeconds;
    }
    const bool awake = effectsPlaying || nowSeconds - lastSound_ < kGraceSeconds;
    if (awake != awake_) {
        awake_ = awake;
        setSoundAwake(awake ? 1 : 0);
    }
}

}  // namespace web
