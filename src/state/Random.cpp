/*
 * Keeps one generator and an optional seed override, which takes effect at the next SeedRandom.
 */
#include "state/Random.h"

#include "platform/Platform.h"

#include <optional>
#include <random>

namespace {

std::mt19937 Generator;
std::optional<std::uint32_t> FixedSeed;

} // namespace

std::uint32_t SeedRandom() {
    const std::uint32_t seed =
        FixedSeed.value_or(static_cast<std::uint32_t>(platform::PerformanceCounter()));
    Generator.seed(seed);
    return seed;
}

void FixRandomSeed(std::optional<std::uint32_t> seed) {
    FixedSeed = seed;
}

std::optional<std::uint32_t> FixedRandomSeed() {
    return FixedSeed;
}

std::int32_t Random(std::int32_t n) {
    // No number is drawn here, so such calls leave the sequence where it was. Adding or dropping a
    // draw elsewhere shifts all later results for a seed.
    if (n <= 1) {
        return 0;
    }
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(Generator);
}

void ResetRandom() {
    FixedSeed.reset();
    Generator = std::mt19937();
}
