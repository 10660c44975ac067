// The program's pseudo-random source: seeded once, then drawn in inclusive
// ranges. Deterministic for a given seed so runs can be reproduced in tests.
#pragma once

#include <cstdint>

namespace quillon::runtime {

class RandomGenerator {
public:
    void Seed(std::uint32_t seed);
    // Uniform in [min, max], both included; the bounds may come in either order.
    std::int32_t Draw(std::int32_t min, std::int32_t max);

private:
    std::uint64_t Next();
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Milliseconds since the system started, truncated to 32 bits.
std::uint32_t SystemTickCount();

}  // namespace quillon::runtime
