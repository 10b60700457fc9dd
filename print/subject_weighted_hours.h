#pragma once
// The hours of a subject as the teacher totals count them.
#include <array>
#include <string>

namespace print {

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

// A teacher's hours and weighted hours over its classes, ordinary (0) and
// of the subjects with flag 0x04 (1).
struct PeriodTotals {
  std::array<int, 2> periods{};
  std::array<int, 2> weighted{};
  void Add(int subject);
};
// "TU:" and the two hours joined by "-"; when the hours are weighted, the
// separator, "TV:" and the two weighted totals in hundredths.
std::string PeriodTotalsText(const PeriodTotals& totals, const std::string& separator);

}  // namespace print
