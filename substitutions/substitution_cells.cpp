#include "substitutions/substitution_cells.h"

#include "model/lists/entry_walk.h"

namespace substitutions {

bool WeekdayInTimetable(int weekday) { return weekday >= 0 && weekday < model::DayCount(); }
bool PeriodInDay(int period) { return period >= 0 && period < model::PeriodsPerDay(); }

int TimetableCell(int kind, int element, int weekday, int period) {
  const model::WorkingTimetable& w = model::Working();
  if (element < 0 || !WeekdayInTimetable(weekday) || !PeriodInDay(period)) return 0;
  const int cell = weekday * model::PeriodsPerDay() + period;
  if (cell >= w.cellsPerWeek) return 0;
  return model::TableValue(w.base.matrix[static_cast<std::size_t>(kind)], element * w.cellsPerWeek + cell);
}

model::ConstWords TeacherEntry(int unit, int teacher) {
  if (model::IsValidUnit(unit) == 0) return nullptr;
  const model::ConstWords list = model::UnitEntryListAt(unit);
  const std::uint8_t* end = model::ListTableEnd(list);
  for (model::ConstWords e = list + model::kWordBytes; model::BoundedWord(e, end) != model::kEndWord;
       e = model::SkipEntry(e, end)) {
    if (!model::CanRead(e, end, model::kEntryFixedWords + 1)) break;
    if (model::EntryTeacher(e) == teacher) return e;
  }
  return nullptr;
}

model::ConstWords GroupListOf(model::ConstWords entry) {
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
