#include "engine/platform/PitchShift.h"

#include <algorithm>
#include <cmath>  // std::floor, std::lround, std::isnan

namespace engine {

std::vector<std::int16_t> resampledForPitch(std::span<const std::int16_t> samples, int channels,
                                            float pitch) {
    if (channels <= 0) {
        return {};
    }
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / width;
    if (frames == 0) {
        return {};
    }
    const double step =
        std::isnan(pitch) ? 1.0 : static_cast<double>(std::clamp(pitch, kMinPitch, kMaxPitch));
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
    std::vector<std::int16_t> out;
    out.reserve(outFrames * width);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto left = std::min(static_cast<std::size_t>(position), frames - 1);
        const std::size_t right = std::min(left + 1, frames - 1);
        const double t = position - static_cast<double>(left);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = samples[left * width + c];
            const double b = samples[right * width + c];
            out.push_back(static_cast<std::int16_t>(std::lround(a + (b - a) * t)));
        }
    }
    return out;
}

}  // namespace engine
