#pragma once
// The "Valor" of a group among complementary groups: the 32-bit real at
// byte 180 of the group's record, summed against a room's capacity and a
// cell's free groups.

namespace model {

constexpr int kGroupValueOffset = 180;

// A damaged value (NaN) counts as 0.
float GroupValue(int group);
// Stores the value and marks it as set by the user (byte 145 bit 6).
void SetGroupValue(int group, float value);
// Stores a computed share, leaving the group's set-by-the-user bit alone.
void StoreGroupShare(int group, float value);
// Whether the user set the value (byte 145 bit 6): computed shares keep it.
bool IsGroupValueSet(int group);

}  // namespace model
