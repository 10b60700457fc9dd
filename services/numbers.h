#pragma once
// Small numeric helpers shared by every subsystem.

namespace services {

// low when value < low; else high when value > high; else value (low wins
// when low > high).
int ClampInt(int low, int high, int value);

// New first visible position of a list showing first..first+span so that
// target becomes visible.
int ScrollToShow(int first, int span, int target);

// Marks a place where an index was out of range and a safe value is used
// instead; does nothing.
void Checkpoint(int checkNumber);

}  // namespace services
