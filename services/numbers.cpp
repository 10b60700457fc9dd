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

std::string FormatHundredths(int value) {
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const int cents = static_cast<int>(magnitude % 100);
  return (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

void Checkpoint(int) {}

}  // namespace services
