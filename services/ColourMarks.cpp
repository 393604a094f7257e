// The colour-mark switch in the settings store and the mark pictures.
#include "services/ColourMarks.h"

#include "engine/platform/SettingsStore.h"

namespace {

constexpr const char* kMarkPictures[] = {"mark_circle.png", "mark_triangle.png", "mark_square.png",
                                         "mark_diamond.png"};

}  // namespace

bool ColourMarksOn() {
    return engine::SettingsStore::instance().getInteger(kColourMarksKey, 0) == 1;
}

void SetColourMarksOn(bool on) {
    engine::SettingsStore::instance().setInteger(kColourMarksKey, on ? 1 : 0);
}

const char* ColourMarkPicture(int colour) {
    constexpr int kCount = static_cast<int>(sizeof(kMarkPictures) / sizeof(kMarkPictures[0]));
    return colour >= 0 && colour < kCount ? kMarkPictures[colour] : nullptr;
}
