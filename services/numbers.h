#pragma once
// Small numeric helpers shared by every subsystem.
#include <string>

namespace services {

// low when value < low; else high when value > high; else value (low wins
// when low > high).
int ClampInt(int low, int high, int value);

// New first visible position of a list showing first..first+span so that
// target becomes visible.
int ScrollToShow(int first, int span, int target);

// A value in hundredths as a number with two decimals (1234 gives "12.34",
// 5 gives "0.05").
std::string FormatHundredths(int value);

// The bit mask `step` places after `mask` in the order of the masks by their
// number of bits (three-bit masks: 1, 2, 4, 3, 5, 6, 7; five-bit masks: the
// 31 of five bits likewise, each count in ascending order of its bit
// combinations), clamped to the first and last; a mask not in the order
// counts as one past the last.
int StepThreeBitMask(int mask, int step);
int StepFiveBitMask(int mask, int step);

// value x numerator / denominator rounded half away from zero, as the
// classic MulDiv does (-1 for a zero denominator).
int MulDiv(int value, int numerator, int denominator);

// Marks a place where an index was out of range and a safe value is used
// instead; does nothing.
void Checkpoint(int checkNumber);

}  // namespace services
