#pragma once
// The hours of a subject as the teacher totals count them.
#include <string>

namespace blocks {

// With the subject weights on (`model::ElementTotalsOptions().byCategory`):
// the hours weighed by the subject's value category, in hundredths. Else,
// when some period is a whole-hour period (the period flag of the day
// tables): hours x 100 when one of the subject's free cells lies in such a
// period, hours x 50 when its free cells are all in others, 0 without free
// cells. Else the hours unchanged.
int SubjectWeightedHours(int subject, int hours);

// Whether the totals of the hours are in hundredths (either weighting is on).
bool SubjectHoursInHundredths();

// The hours of a subject in a teacher's totals, from the `count` of its
// classes: weighed with the subject weights on; else, with whole-hour
// periods, the teacher's placed classes of the subject in hundredths
// (`model::CountPlacedUnitsWith`); else the count.
int TeacherSubjectHours(int subject, int teacher, int count);
// Such hours as text: with two decimals when they are hundredths.
std::string SubjectHoursText(int hours);

}  // namespace blocks
