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

// Marks a place where an index was out of range and a safe value is used
// instead; does nothing.
void Checkpoint(int checkNumber);

}  // namespace services
