#include "services/random.h"

#include "platform/os.h"
#include "services/shell_state.h"

namespace services {
namespace {

// Linear congruential step giving 15-bit values, as the classic run-time rand().
int NextValue() {
  std::uint32_t& seed = ShellState().randomSeed;
  seed = seed * 214013u + 2531011u;
  return static_cast<int>((seed >> 16) & 0x7FFF);
}

}  // namespace

void SeedRandom() { SeedRandomWith(platform::TickCount()); }

void SeedRandomWith(std::uint32_t seed) { ShellState().randomSeed = seed; }

int RandomBelow(int n) {
  if (n == 0) return 0;
  return NextValue() % n;
}

}  // namespace services
