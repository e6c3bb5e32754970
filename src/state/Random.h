// The game's one random generator: seeded from the clock, or from a fixed seed for replays.
#pragma once

#include <cstdint>
#include <optional>

// From the clock, unless a fixed seed is set; gives the seed, from which every later draw follows.
std::uint32_t SeedRandom();
// Every later SeedRandom uses this seed (nothing: the clock again).
void FixRandomSeed(std::optional<std::uint32_t> seed);
std::optional<std::uint32_t> FixedRandomSeed();
std::int32_t Random(std::int32_t n); // uniform 0 ... n - 1
void ResetRandom();                  // no fixed seed, the generator as at program start
