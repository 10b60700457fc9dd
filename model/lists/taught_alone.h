#pragma once
// Whether a group is taught by one teacher alone: in each period of a block
// (the periods unit generation would make of it) or in one unit. Other real
// teachers of the group's class make the answer no; fictitious teachers do
// not count.
#include "model/lists/unit_entry.h"

namespace model {

// The teacher number that stands in for the entry's teacher while a block's
// periods are tested.
constexpr int kTaughtAloneMarker = 510;

// The number of periods of the block in which group g is taught by the
// teacher of entry k (counted from 1) alone; 0 when the block has no entry
// k. The entry's teacher is the same afterwards.
int ClearEntryTeacherAndCount(int block, int entry, int group);
// 1 when group g is taught in the unit by teacher t alone, else 0.
int UnitGroupTaughtOnlyBy(int unit, int teacher, int group);
// The test on one period's entries (a work list of the expansion of a
// block): as for a unit, and besides an entry of g's class without teacher
// makes the answer no unless its subject is fictitious or no teacher of the
// subject-teacher index is free for it.
int PeriodGroupTaughtOnlyBy(ConstWords entries, int teacher, int group);

}  // namespace model
