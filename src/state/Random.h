// The game's one random generator: seeded from the clock, or from a fixed seed for replays.
#pragma once

#include <cstdint>

void SeedRandom();                      // from the clock, unless a fixed seed is set
void FixRandomSeed(std::uint32_t seed); // every later SeedRandom uses this seed
std::int32_t Random(std::int32_t n);    // uniform 0 ... n - 1
void ResetRandom();                     // no fixed seed, the generator as at program start
