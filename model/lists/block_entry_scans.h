#pragma once
// Scans over the entries of blocks: the periods one element takes on each of
// a block's common days, and whether many block entries carry one of the
// teacher marks "v" and "z".
#include <array>
#include <cstdint>

#include "model/records/subject_format.h"

namespace model {

// Per common day i, the periods of the block's day that the element's
// classes take, counted from the day's first class of the block: entries
// joined with W share the previous entry's periods, entries that follow with
// S start after them. Periods past the 64th are left out.
using DayPeriodMasks = std::array<std::uint64_t, kFormatLessons>;

// Fills masks (cleared first) for the element of the kind (0 subjects,
// 1 groups, 2 rooms, 3 teachers; element 0 takes nothing) in the block and
// returns the mask of the common days on which it has classes; 0 for a
// block out of range.
int ElementPeriodMasksInBlock(int kind, int element, int block, DayPeriodMasks& masks);

// Over the entries of every block: mode 2 counts the entries whose teacher
// word carries "v" (bit 12), mode 1 those with "z" (bit 13); 5 as soon as
// more than 4 are found, else 0.
int CountEntriesWithTeacherFlag(int mode);

}  // namespace model
