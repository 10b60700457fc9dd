// CheckTeacherConditions: the warnings of each teacher against the minimum
// classes per half day and per day, the global band minima, the longest run
// of consecutive classes and the changes of period type.
#include <algorithm>

#include "model/records/condition_access.h"
#include "model/records/condition_words.h"
#include "model/working/generation_prep.h"
#include "model/model.h"
#include "model/working/teacher_shift_walk.h"
#include "model/working/working_timetable_load.h"

namespace model {
namespace {

// Word numbers become byte offsets at two bytes a word: word 16 is at 32 and word 154 at 308.
constexpr int kWord16 = 32;
constexpr int kWord154 = 308;

bool CountsUnplacedChains() { return (ParameterWord(kWord16) & 1) != 0; }

// The classes missing below the minimum over the days; a day without
// classes is forgiven while `forgiven` (counted up from the days the teacher
// must have classes) stays below the days of the week.
template <typename Count>
int ShortfallOverDays(int minimum, int forgiven, Count count) {
  // With five days, a minimum of 4, forgiven starting at 4 and counts 4, 0, 2, 0, 5, the first
  // empty day is forgiven, the third day misses 2 and the second empty day misses 4, giving 6.
  const int days = DayCount();
  int deficit = 0;
  for (int d = 0; d < days; ++d) {
    const int n = count(d);
    if (n >= minimum) continue;
    if (n == 0 && forgiven < days) {
      ++forgiven;
    } else {
      deficit += minimum - n;
    }
  }
  return deficit;
}

}  // namespace

int TeacherShiftShortfall(int teacher, int h) {
  const BaseTables& t = Working().base;
  const bool allClasses = ShiftMinimumCountsComplementary(h);
  const ByteTable& counts = allClasses ? t.teacherHalfDayCounts[0] : t.teacherNonMeetingCounts;
  // The stricter of two limits sets how many empty days are forgiven: a maximum of 5 days and a
  // half-day limit of 2 in five days give min(5, 3) = 3, so two are.
  const int forgiven = std::min<int>(t.teacherMaxDays[teacher], DayCount() - t.teacherHalfDayLimits[0][2 * teacher + h]);
  return ShortfallOverDays(GetTeacherCondition(teacher, h == 0 ? 100 : 101), forgiven,
                           [&](int d) { return counts[16 * teacher + 2 * d + h] & 0x7F; });
}

// Adds both halves of a day without their top bits. The empty days forgiven are those above
// teacherMaxDays.
int TeacherDayShortfall(int teacher, int minimum) {
  const ByteTable& counts = Working().base.teacherNonMeetingCounts;
  return ShortfallOverDays(minimum, Working().base.teacherMaxDays[teacher], [&](int d) {
    return (counts[16 * teacher + 2 * d] & 0x7F) + (counts[16 * teacher + 2 * d + 1] & 0x7F);
  });
}

void CheckTeacherConditions() {
  WorkingTimetable& w = Working();
  BaseTables& t = w.base;
  const DerivedDayTables& dt = DayTables();
  const int days = DayCount();
  const int periods = PeriodsPerDay();
  for (int teacher = 1; teacher < ElementCountOfKind(kTeachers); ++teacher) {
    std::uint8_t& warnings = t.teacherWarnings[teacher];
    std::uint8_t& slot8 = t.teacherConditionTable[8][teacher];
    warnings = 0;
    // Only the three bits set again below are cleared; the rest of the slot stays.
    slot8 &= static_cast<std::uint8_t>(~0x07);
    const int chainsAll = t.unplacedChainCounts[0].empty() ? 0 : t.unplacedChainCounts[0][teacher];
    const int chainsNonMeeting = t.unplacedChainCounts[1].empty() ? 0 : t.unplacedChainCounts[1][teacher];
    if (dt.dayHalfCount == 2) {
      for (int h = 0; h < 2; ++h) {
        const int deficit = TeacherShiftShortfall(teacher, h);
        const int pending = ShiftMinimumCountsComplementary(h) ? chainsAll : chainsNonMeeting;
        // Unplaced chains can excuse a shortfall if the parameter allows it: a deficit of 3 is
        // silent with 3 chains pending and warns with 2.
        if (deficit > 0 && !(CountsUnplacedChains() && pending >= deficit)) warnings |= static_cast<std::uint8_t>(h == 0 ? 0x02 : 0x04);
      }
    }
    for (int i = 0; i < 4; ++i) {
      int pending = 0;
      // Bits 0x100, 0x400, 0x1000 and 0x4000 choose for bands 0 to 3 which chain count applies.
      if (CountsUnplacedChains()) pending = (ParameterWord(kWord154) & (0x100 << (2 * i))) ? chainsAll : chainsNonMeeting;
      // The minimum of band i is slot 13 + i, so band 2 is held against slot 15 and warns with
      // 0x40.
      if (t.teacherCellBandCountsB[4 * teacher + i] + pending < t.teacherConditionTable[13 + i][teacher]) {
        warnings |= static_cast<std::uint8_t>(0x10 << i);
      }
    }
    const int deficit = TeacherDayShortfall(teacher, t.teacherConditionTable[0][teacher] & 0x1F);
    const std::int16_t* row = GetElementTimetableRow(kTeachers, teacher);
    for (int d = 0; d < days; ++d) {
      for (int s = 0; s < dt.dayHalfCount; ++s) {
        // Each half day is walked by itself, so a run of classes is not joined across the border
        // between the halves.
        const ShiftWalk walk = WalkTeacherShift(teacher, row + d * periods, dt.dayHalfRanges[2 * s], dt.dayHalfRanges[2 * s + 1],
                                                t.teacherConditionTable[1][teacher]);
        if (walk.changes > t.teacherConditionTable[7][teacher]) slot8 |= 0x04;
        if (walk.longest > t.teacherConditionTable[1][teacher]) slot8 |= 0x02;
      }
    }
    if (deficit > 0 && !(CountsUnplacedChains() && chainsNonMeeting >= deficit)) {
      slot8 |= 0x01;
      warnings |= 0x01;
    }
    // The hook is optional; without it this warning bit stays clear.
    if (Engine().countTeacherDayMisses && (Engine().countTeacherDayMisses(teacher) & 0x8000)) warnings |= 0x08;
  }
}

}  // namespace model
