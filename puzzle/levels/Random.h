// A small pseudo-random generator whose sequence is fixed by its seed on
// every platform and standard library (the standard distributions are not),
// so that the catalogue a seed gives never changes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    // SplitMix64.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0..n-1 for n >= 1, without modulo bias.
    int Below(int n) {
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t reject = (0 - range) % range;  // 2^64 mod n low values
        std::uint64_t r = Next();
        while (r < reject) {
            r = Next();
        }
        return static_cast<int>(r % range);
    }

    // lo..hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    bool Percent(int chance) { return Below(100) < chance; }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
        }
    }

  private:
    std::uint64_t state_;
};

}  // namespace levels
