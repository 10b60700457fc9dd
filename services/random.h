#pragma once
// The program's one source of random choices: 15-bit values 0..32767 from a
// seedable generator, so that runs can be repeated in tests.
#include <cstdint>

namespace services {

// Seeds with the tick count of the window layer's clock, so that a test's
// fixed clock makes the draws of a run repeatable.
void SeedRandom();
// Seeds with a given value (tests, repeatable runs).
void SeedRandomWith(std::uint32_t seed);
// 0 when n is 0 (no value drawn); else the next value modulo n.
int RandomBelow(int n);

}  // namespace services
