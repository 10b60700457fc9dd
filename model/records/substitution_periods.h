#pragma once
// The period columns of the substitution records follow the periods of the
// day: columns inserted (zeroed) or removed in every record.

namespace model {

// count > 0 inserts count zeroed period words before the period at position
// (0 to the period count; the period count appends them at the end of every
// record); count < 0 removes the |count| period words just before position.
// The SubstitutionHeader's period count follows and the data are marked
// modified. 1 when done; 0 when refused (position outside 0..periods, count
// 0, a removal reaching before period 0) or out of memory (nothing changed).
int InsertSubstitutionPeriods(int position, int count);

}  // namespace model
