#pragma once
// Placed hours of a subject taught by a teacher, counted by the kind of
// period each class stands in.

namespace model {

// A period whose value byte has bit 7 set (negative): a whole-hour ("D")
// period where the other periods count as half periods.
bool IsFullHourPeriod(int period);

// Over the valid placed units with a class of this subject and teacher, in
// hundredths: 100 for a unit in a whole-hour period (`IsFullHourPeriod`),
// 50 for a unit in any other period.
int CountPlacedUnitsWith(int subject, int teacher);

}  // namespace model
