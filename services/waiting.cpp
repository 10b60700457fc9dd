/*
 * Blocks the calling thread by polling the tick count until the time has passed.
 */
#include "services/waiting.h"

#include <cstdint>

#include "platform/os.h"

namespace services {

void WaitSeconds(int seconds) {
  if (seconds <= 0) return;
  const std::uint32_t start = platform::TickCount();
  const std::uint32_t span = static_cast<std::uint32_t>(seconds) * 1000u;
  // The unsigned difference stays right when the tick count wraps past zero.
  while (platform::TickCount() - start < span) {
  }
}

}  // namespace services
