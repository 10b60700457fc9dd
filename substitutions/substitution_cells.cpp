/*
 * Looks up classes in the working timetable and entries and groups in the units, answering 0, null
 * or -1 when there is nothing to find.
 */
#include "substitutions/substitution_cells.h"

namespace substitutions {

bool WeekdayInTimetable(int weekday) { return weekday >= 0 && weekday < model::DayCount(); }
bool PeriodInDay(int period) { return period >= 0 && period < model::PeriodsPerDay(); }

int TimetableCell(int kind, int element, int weekday, int period) {
  const model::WorkingTimetable& w = model::Working();
  if (element < 0 || !WeekdayInTimetable(weekday) || !PeriodInDay(period)) return 0;
  // With 6 periods a day, weekday 2 and period 3 give cell 15; in a week of 30 cells element 4
  // then reads place 135.
  const int cell = weekday * model::PeriodsPerDay() + period;
  // The timetable keeps its own week length; a cell beyond it would read into the next element's
  // week.
  if (cell >= w.cellsPerWeek) return 0;
  return model::TableValue(w.base.matrix[static_cast<std::size_t>(kind)], element * w.cellsPerWeek + cell);
}

bool HasOwnGroups(model::ConstWords entry) {
  return model::BoundedWord(model::EntryGroups(entry), model::ListTableEnd(entry)) != model::kEndWord;
}

model::ConstWords TeacherEntry(int unit, int teacher) {
  return FindUnitEntry(unit, [teacher](model::ConstWords e, model::ConstWords) { return model::EntryTeacher(e) == teacher; });
}

model::ConstWords GroupListOf(model::ConstWords entry) {
  // The cast only fits the parameter type; the result is handed back as read-only.
  return model::FirstEntryWithGroups(const_cast<model::Words>(entry));
}

int FirstNonMultipleGroup(model::ConstWords groups) {
  const std::uint8_t* end = model::ListTableEnd(groups);
  for (model::ConstWords g = groups; model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
    const int group = model::WordAt(g, 0);
    if (model::IsMultipleGroup(group) == 0) return group;
  }
  return -1;
}

bool IsComplementarySubject(int subject) { return model::SubjectFlag04(subject) != 0; }

bool IncompatiblePeriodsInUse() { return (model::DayTables().periodSetFlags & 2) != 0; }

}  // namespace substitutions
