#pragma once
// The fix marks of a block entry, one letter each of "NpPTvz", as the
// "Fijos: " criterion and the highlight of teacher cells read them.
#include <cstdint>

#include "model/lists/unit_entry.h"

namespace model {

// Whether the entry carries the fix mark of the value: 0 N, a teacher and
// none of the other five marks; 1 p (subject word bit 13), 2 P (bit 15),
// 3 T (bit 14), 4 v (teacher word bit 12), 5 z (bit 13).
bool EntryHasFixMark(ConstWords entry, std::uint32_t value);

}  // namespace model
