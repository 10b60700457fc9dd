#include "services/numbers.h"

namespace services {

int ClampInt(int low, int high, int value) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int ScrollToShow(int first, int span, int target) {
  if (target < first) return target;
  if (target > first + span) return target - span;
  return first;
}

void Checkpoint(int) {}

}  // namespace services
