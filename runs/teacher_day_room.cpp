#include "runs/teacher_day_room.h"

#include <algorithm>

#include "model/model.h"

namespace runs {
namespace {

// The teacher condition tables of the working timetable.
constexpr int kDayMinimumSlot = 0;
constexpr int kDayMaximumSlot = 3;
// The half-day minima and maxima (mornings, afternoons).
constexpr int kMorningMinimum = 100;
constexpr int kAfternoonMinimum = 101;
constexpr int kMorningMaximum = 92;
constexpr int kAfternoonMaximum = 96;

int TableValue(int slot, int teacher) {
  return model::TableValue(model::Working().base.teacherConditionTable[static_cast<std::size_t>(slot)], teacher);
}

// The daily minimum, raised to the half-day minima where they ask more.
int DayMinimum(int teacher, bool halves) {
  const int morning = model::GetTeacherCondition(teacher, kMorningMinimum);
  int m = std::max(TableValue(kDayMinimumSlot, teacher) & 0x1F, morning);
  if (halves) m = std::max(m, morning + model::GetTeacherCondition(teacher, kAfternoonMinimum));
  return m;
}

// The daily maximum, lowered to the sum of the half-day maxima.
int DayMaximum(int teacher, bool halves) {
  int most = TableValue(kDayMaximumSlot, teacher) & 0x7F;
  if (halves) {
    most = std::min(most, model::GetTeacherCondition(teacher, kMorningMaximum) +
                              model::GetTeacherCondition(teacher, kAfternoonMaximum));
  }
  return most;
}

}  // namespace

TeacherDayRoom TeacherDayRoomOf(int teacher) {
  const bool halves = model::DayTables().dayHalfCount == 2;
  const int m = DayMinimum(teacher, halves);
  const int most = DayMaximum(teacher, halves);
  const int days = model::DayCount();
  const int periods = model::PeriodsPerDay();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  TeacherDayRoom room;
  for (int d = 0; d < days; ++d) {
    int free = 0;
    int busy = 0;
    for (int p = 0; p < periods; ++p) {
      const int v = row[d * periods + p];
      if (v == 0) ++free;
      if (v > 0 && model::TeacherEntryWithFlag04(teacher, v) == 0) ++busy;
    }
    if (busy < m) room.shortfall += m - busy;
    if (busy < most) room.underMaximum += std::min(most - busy, free);
  }
  // The days the teacher may leave free owe nothing to the minimum.
  const model::ByteTable& workDays = model::Working().base.teacherMaxDays;
  const int firstCounted = static_cast<std::size_t>(teacher) < workDays.size() ? workDays[static_cast<std::size_t>(teacher)] : days;
  if (m > 0) room.shortfall -= m * std::max(days - firstCounted, 0);
  return room;
}

}  // namespace runs
