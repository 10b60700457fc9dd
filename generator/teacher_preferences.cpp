#include "generator/teacher_preferences.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/teacher_days.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kOwnAllowancesWord = 212;  // teacher record, 32 bits: 4 bits for marks, 3 per kind
constexpr int kOwnDaysAllowanceByte = 211;
constexpr int kDaysFigure = 10;

bool IsMarked(const std::uint8_t* grid, int day, int period) {
  return model::GetGridMark(grid, day, period) != model::kMarkBlank;
}

// Figure 0: the classes on marked cells, each with the marked cells beside it.
int MarkedClasses(int teacher) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  int figure = 0;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      if (row[d * periods + p] > 0 && IsMarked(grid, d, p)) figure += 1 + CountTeacherHalfDayCells(teacher, d, p);
    }
  }
  return figure;
}

// Figures 1..9: per day-kind table the excess over its maximum and the
// shortfall of its two free counts under their minima.
void DayKindFigures(int teacher, PreferenceFigures& figures) {
  const model::BaseTables& b = Base();
  for (int j = 0; j < 3; ++j) {
    const int count = At(b.teacherFullHalfDays[j], teacher);
    const int maximum = At(b.teacherWholeDayLimit[j], teacher);
    if (count > maximum) figures[3 * j + 1] += count - maximum;
    for (int m = 0; m < 2; ++m) {
      const int free = At(b.teacherHalfDayCounts[j], 16 * teacher + 14 + m);
      const int minimum = At(b.teacherHalfDayLimits[j], 2 * teacher + m);
      if (free < minimum) figures[3 * j + 2 + m] += minimum - free;
    }
  }
}

// The maximum removable of kind 1..9 (words 54 to 57).
int KindMaximum(int kind) {
  if (kind == 1) return model::Condition(model::kWordMaxRemovedWholeDays);
  const model::ConditionWord edges = kind <= 6 ? model::kWordMaxRemovedMorningEdges : model::kWordMaxRemovedAfternoonEdges;
  const int word = model::Condition(kind <= 3 ? model::kWordMaxRemovedFreeHalfDays : edges);
  const int field = kind <= 3 ? kind - 2 : (kind - 4) % 3;
  return word >> (4 * field) & 7;
}

void SubtractOwnAllowances(int teacher, PreferenceFigures& figures) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  const std::uint32_t own = services::ReadU32(record + kOwnAllowancesWord);
  figures[kMarksKind] -= own & 15;
  for (int k = 1; k <= 9; ++k) figures[k] -= own >> (4 + 3 * (k - 1)) & 7;
  figures[kDaysFigure] -= record[kOwnDaysAllowanceByte] & 7;
}

}  // namespace

int CountTeacherHalfDayCells(int teacher, int day, int period) {
  const std::uint8_t* grid = model::AvailabilityGrid(model::TeacherRecord(teacher));
  const int periods = model::PeriodsPerDay();
  const int afternoon = model::DayTables().firstAfternoonPeriod - 1;
  const int first = period < afternoon ? 0 : afternoon;
  const int end = period < afternoon ? std::min(afternoon, periods) : periods;
  int nearest = -1;
  for (int step = 1; period - step >= first || period + step < end; ++step) {
    const bool before = period - step >= first && !IsMarked(grid, day, period - step);
    const bool after = period + step < end && !IsMarked(grid, day, period + step);
    if (before || after) {
      nearest = step - 1;
      break;
    }
  }
  return nearest < 0 ? 0 : nearest;
}

int TeacherPreferenceRemovalCounts(int teacher, PreferenceFigures& figures, int kind) {
  figures.fill(0);
  figures[kMarksKind] = MarkedClasses(teacher);
  DayKindFigures(teacher, figures);
  figures[kDaysFigure] = DaysWithClassesExcess(teacher) & 0x7F;
  const int questions = model::Condition(model::kWordQuestionMarksRemovable) & 15;
  const int bangs = model::Condition(model::kWordBangMarksRemovable) & 15;
  const int marksAllowed = questions + bangs + (model::Condition(model::kWordMaxRemovedQuestionMarks) & 15);
  const int oneMore = kind == kMarksKind ? 1 : 0;
  bool exceeded = (questions != 0 || bangs != 0) && marksAllowed < figures[kMarksKind] + oneMore;
  const int total = model::Condition(model::kWordMaxRemovedPreferences);
  if (total != 0) {
    int sum = 0;
    for (int k = 0; k <= 9; ++k) {
      const int one = kind == k && k == kMarksKind ? 1 : 0;
      const int limit = k == kMarksKind ? marksAllowed : KindMaximum(k);
      if (kind == k && limit != 0 && limit < figures[k] + one) exceeded = true;
      sum += figures[k] + one;
    }
    if (sum > total) exceeded = true;
  }
  SubtractOwnAllowances(teacher, figures);
  return exceeded ? 1 : 0;
}

}  // namespace generator
