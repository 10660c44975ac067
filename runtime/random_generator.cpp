#include "runtime/random_generator.h"

#include <time.h>

#include <utility>

namespace quillon::runtime {

void RandomGenerator::Seed(std::uint32_t seed) {
    state_ = seed;
}

// splitmix64: tiny, fast and good enough for section names.
std::uint64_t RandomGenerator::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::int32_t RandomGenerator::Draw(std::int32_t min, std::int32_t max) {
    if (max < min) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Reject the top sliver so every value in the range is equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

std::uint32_t SystemTickCount() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

}  // namespace quillon::runtime
