#pragma once
// A teacher's changes of hour type within a half day ("MCTH": maximum
// changes of hour type) with one more class.
#include <cstdint>

namespace generator {

// RemainingHourTypeChangesIfPlaced: the teacher's maximum of hour-type
// changes less the changes the half day would hold with the unit at the
// period (negative when it would pass the maximum). The maximum itself when
// it is not below the half day's periods or the unit is outside the MCTH
// scope. Periods tied to the period by its linked periods or by the
// teacher's incompatible-period sets do not count; a period without a type
// matches every type.
int RemainingHourTypeChangesIfPlaced(int teacher, int half, int period, const std::int16_t* dayRow, int unit);
// CountRemainingHourTypeChanges: the same without a new class, the unit `leftOut`
// (or none, -1) not counted: the maximum less the changes between the
// consecutive classes of the half day that are in the MCTH scope.
int CountRemainingHourTypeChanges(int teacher, int half, const std::int16_t* dayRow, int leftOut);

}  // namespace generator
