// Small seeded random generator (SplitMix64) for the asset generator.
// The standard distributions differ between library vendors; this one gives the
// same numbers everywhere, so regenerating the assets reproduces the same files.
#pragma once

#include <cstdint>
#include <string_view>

namespace brasvel {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // A generator seeded from a name, so each asset has its own stream and
    // changing one asset never shifts the randomness of another.
    static Rng forName(std::string_view name, std::uint64_t salt = 0x62726173u) {
        std::uint64_t h = 1469598103934665603ull ^ salt;
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        return Rng(h);
    }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1u << 24); }
    float uniform(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) {
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

  private:
    std::uint64_t state_;
};

}  // namespace brasvel
