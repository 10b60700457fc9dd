/*
 * Integer helpers that depend on their arguments and fixed tables alone, so they can be called in
 * any order.
 */
#include "services/numbers.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace services {
namespace {

constexpr int kThreeBitMaskOrder[] = {1, 2, 4, 3, 5, 6, 7};
constexpr int kFiveBitMaskOrder[] = {1,  2,  4,  8,  16, 3,  5,  9,  17, 6,  10, 18, 12, 20, 24, 7,
                                     11, 19, 13, 21, 25, 14, 22, 26, 28, 15, 23, 27, 29, 30, 31};

// Steps by position in the table, not by value: in the three-bit order, mask 4 with step 1 gives
// 3. An unknown mask with step -1 gives the last entry.
int StepMaskInOrder(std::span<const int> order, int mask, int step) {
  const auto found = std::find(order.begin(), order.end(), mask);
  const int last = static_cast<int>(order.size()) - 1;
  const int at = static_cast<int>(found - order.begin());  // one past the last when not found
  return order[static_cast<std::size_t>(std::clamp(at + step, 0, last))];
}

}  // namespace

int StepThreeBitMask(int mask, int step) { return StepMaskInOrder(kThreeBitMaskOrder, mask, step); }

int StepFiveBitMask(int mask, int step) { return StepMaskInOrder(kFiveBitMaskOrder, mask, step); }

int ClampInt(int low, int high, int value) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(value) * numerator;
  // Half the divisor is added to the magnitude and the sign put back last, because integer
  // division truncates towards zero: 7 x 1 / 2 gives 4, and -7 gives -4.
  const long long half = (denominator < 0 ? -denominator : denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const long long magnitude = (product < 0 ? -product : product) + half;
  const long long quotient = magnitude / (denominator < 0 ? -static_cast<long long>(denominator) : denominator);
  return static_cast<int>(negative ? -quotient : quotient);
}

// Scrolls no further than needed: with first 10 and span 5, target 18 gives 13.
int ScrollToShow(int first, int span, int target) {
  if (target < first) return target;
  if (target > first + span) return target - span;
  return first;
}

std::string FormatHundredths(int value) {
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const int cents = static_cast<int>(magnitude % 100);
  // The sign is written separately because the whole part may be 0: -5 gives "-0.05".
  return (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

void Checkpoint(int) {}

}  // namespace services
