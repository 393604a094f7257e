// Pitch change by resampling: playing the samples faster raises the pitch
// and shortens the sound, as a tape played faster would.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

inline constexpr float kMinPitch = 0.5f;
inline constexpr float kMaxPitch = 2.0f;

// Interleaved 16-bit samples with `channels` per frame, resampled by linear
// interpolation so that they sound `pitch` times higher (clamped to
// kMinPitch..kMaxPitch; not a number counts as 1). An incomplete last
// frame is dropped.
std::vector<std::int16_t> resampledForPitch(std::span<const std::int16_t> samples, int channels,
                                            float pitch);

}  // namespace engine
