// The random numbers of `sarv-cli gen`, the same on every platform and with
// every standard library: SplitMix64 (Steele, Lea and Flood), and numbers
// below a bound by rejection, never a library distribution whose results
// differ between libraries.
#pragma once

#include <cstdint>

namespace sarvcli {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in [0, bound), bound > 0, every value equally likely: draws
    // that fall in the incomplete last block of `bound` values are drawn again.
    std::uint64_t Below(std::uint64_t bound)
    {
        const std::uint64_t rest = (0 - bound) % bound;  // 2^64 mod bound
        for (;;) {
            const std::uint64_t x = Next();
            if (x >= rest)
                return x % bound;
        }
    }

private:
    std::uint64_t m_state;
};

}  // namespace sarvcli
