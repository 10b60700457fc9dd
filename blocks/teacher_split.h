#pragma once
// The split of teachers in two, by the groups chosen or by the morning and
// afternoon shifts, over the blocks or the units.
#include "platform/types.h"

namespace blocks {

constexpr int kRecordKindBlocks = 4;
constexpr int kRecordKindUnits = 6;

// Asks what to split and splits it: each chosen teacher gets a new second
// teacher (a copy of its record, abbreviation cut to 4 characters plus "2",
// name followed by " (2)") that takes over the classes of the chosen groups
// (with none chosen, the complementary subjects), or of the groups of the
// second shift. Classes with a fixed teacher stay. One undo snapshot; a
// closing notice with the teachers split and the classes moved. Returns 0.
int SplitTeachersInTwo(platform::WindowHandle owner, int recordKind, int byShift);

}  // namespace blocks
