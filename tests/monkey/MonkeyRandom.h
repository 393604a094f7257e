// The monkey's one source of chance: a seeded 64-bit Mersenne Twister with
// its own small distributions, so a seed replays the same run with any
// standard library.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace monkey {

class MonkeyRandom {
  public:
    explicit MonkeyRandom(std::uint64_t seed) : engine_(seed) {}

    // 0 .. n-1; 0 when n <= 0.
    std::size_t below(std::size_t n) {
        return n == 0 ? 0 : static_cast<std::size_t>(engine_() % n);
    }
    // lo .. hi, both included.
    int between(int lo, int hi) {
        return lo + static_cast<int>(below(static_cast<std::size_t>(hi - lo) + 1));
    }
    // [0, 1)
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[below(items.size())];
    }

    // An index drawn with the given weights (all >= 0, at least one > 0).
    std::size_t weighted(const std::vector<double>& weights);

  private:
    std::mt19937_64 engine_;
};

inline std::size_t MonkeyRandom::weighted(const std::vector<double>& weights) {
    double total = 0.0;
    for (double w : weights) {
        total += w;
    }
    double at = unit() * total;
    std::size_t last = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0.0) {
            continue;
        }
        if (at < weights[i]) {
            return i;
        }
        at -= weights[i];
        last = i;
    }
    return last;  // rounding left a sliver past the end
}

}  // namespace monkey
