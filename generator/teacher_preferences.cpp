/*
 * Counts what a teacher's timetable has taken from each kind of preference and compares it with
 * what the run may remove. CountRemovedPreferences builds the record from the timetable row and
 * the half-day tables of the base, so those must be current when it runs.
 * EvaluationPreferenceCounts keeps such a record per teacher for reuse, while
 * TeacherPreferenceRemovalCounts makes a fresh one, adds the excess of days, tests the limits and
 * last of all takes off the teacher's own allowances.
 */
#include "generator/teacher_preferences.h"

#include <algorithm>

#include "generator/marked_runs.h"
#include "generator/record_layout.h"
#include "generator/teacher_days.h"
#include "model/records/condition_words.h"
#include "model/model.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

// Where each kind's allowance lies: ParameterBlock word, shift and mask.
struct Allowance {
  int word;
  int shift;
  int mask;
};
// Indexed by kind: kind 8 reads three bits of word 57 from bit 4 up. Kind 1 takes its whole word.
constexpr Allowance kAllowances[kPreferenceKinds] = {
    {53, 0, 0xF}, {54, 0, 0xFFFF}, {55, 0, 7}, {55, 4, 7}, {56, 0, 7},
    {56, 4, 7},   {56, 8, 7},      {57, 0, 7}, {57, 4, 7}, {57, 8, 7}};

// One below 0xFF, which marks a record not yet counted.
constexpr int kMaxPreferenceSum = 254;
constexpr int kOwnDaysAllowanceByte = 211;

std::uint8_t AddTo(std::uint8_t byte, int amount) { return static_cast<std::uint8_t>(byte + amount); }

// The maximum removable of kind 1..9 (words 54 to 57).
int KindMaximum(int kind) {
  if (kind == 1) return model::Condition(model::kWordMaxRemovedWholeDays);
  const model::ConditionWord edges = kind <= 6 ? model::kWordMaxRemovedMorningEdges : model::kWordMaxRemovedAfternoonEdges;
  const int word = model::Condition(kind <= 3 ? model::kWordMaxRemovedFreeHalfDays : edges);
  // Each field is four bits apart, with three bits read. Kind 8 is field 1 of the afternoon word,
  // so 0x0320 gives it a maximum of 2.
  const int field = kind <= 3 ? kind - 2 : (kind - 4) % 3;
  return word >> (4 * field) & 7;
}

void SubtractOwnAllowances(int teacher, PreferenceFigures& figures) {
  const std::uint8_t* record = model::TeacherRecord(teacher);
  const std::uint32_t own = services::ReadU32(record + kOwnAllowancesWord);
  figures[kMarksKind] -= own & 15;
  // Three bits per kind follow the four bits for marks: kind 1 starts at bit 4 and kind 9 at bit
  // 28.
  for (int k = 1; k <= 9; ++k) figures[k] -= own >> (4 + 3 * (k - 1)) & 7;
  figures[kDaysFigure] -= record[kOwnDaysAllowanceByte] & 7;
}

}  // namespace

int GetOptionLevel(int kind) {
  if (kind < 0 || kind >= kPreferenceKinds) return 0;
  const Allowance& a = kAllowances[kind];
  const int word = model::ParameterWord(2 * a.word);
  return a.mask == 0xFFFF ? word : (word >> a.shift) & a.mask;
}

int CountRemovedPreferences(int teacher, std::uint8_t* record, bool withCutCells) {
  std::fill(record, record + kRemovedPreferenceBytes, 0);
  const model::BaseTables& b = model::Working().base;
  const model::DerivedDayTables& dt = model::DayTables();
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int periods = model::PeriodsPerDay();
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int h = 0; h < dt.dayHalfCount; ++h) {
      for (int p = dt.dayHalfRanges[2 * h]; p <= dt.dayHalfRanges[2 * h + 1]; ++p) {
        // Every mark but the blank one counts here, whatever its letter.
        if (TeacherMark(teacher, d, p) == model::kMarkBlank || row[d * periods + p] <= 0) continue;
        record[0] = AddTo(record[0], 1 + (withCutCells ? CountTeacherHalfDayCells(teacher, d, p) : 0));
      }
    }
  }
  // Each g fills three bytes: full days beyond the maximum, then the free first and second halves
  // missing. So g = 2 with h = 1 lands in byte 9.
  for (int g = 0; g < 3; ++g) {
    const int full = b.teacherFullHalfDays[g][teacher];
    const int most = b.teacherWholeDayLimit[g][teacher];
    if (full > most) record[3 * g + 1] = AddTo(record[3 * g + 1], full - most);
    for (int h = 0; h < 2; ++h) {
      // Slots 14 and 15 follow the two counts for each of seven days and hold the free half days
      // of the week.
      const int free = b.teacherHalfDayCounts[g][16 * teacher + 14 + h];
      const int least = b.teacherHalfDayLimits[g][2 * teacher + h];
      if (free < least) record[3 * g + 2 + h] = AddTo(record[3 * g + 2 + h], least - free);
    }
  }
  int sum = 0;
  for (int k = 0; k < kPreferenceKinds; ++k) sum += record[k];
  record[10] = static_cast<std::uint8_t>(std::min(sum, kMaxPreferenceSum));
  return record[10];
}

std::uint8_t* EvaluationPreferenceCounts(int teacher) {
  std::uint8_t* counts = model::Working().base.teacherWork11.data() + kRemovedPreferenceBytes * teacher;
  // Later calls return the same counts, even after the timetable changes, until the sum byte is
  // set back to 0xFF. The pointer leads into the working timetable, so writes through it change
  // the kept record.
  if (counts[kRemovedPreferenceBytes - 1] == 0xFF) CountRemovedPreferences(teacher, counts, true);
  return counts;
}

int CountTeacherHalfDayCells(int teacher, int day, int period) {
  const MarkedRun run = MarkedRunAround(teacher, day, period);
  int step = 0;
  if (run.before < 0) {
    if (run.after < 0) return 0;
    step = +1;
  } else {
    // With both ends of the run inside the half day the smaller figure decides, and a tie goes to
    // the later side.
    step = run.after < 0 || run.before < run.after ? -1 : +1;
  }
  const HalfDay half = HalfDayOf(period);
  const std::int16_t* dayRow = model::GetElementTimetableRow(model::kTeachers, teacher) + day * model::PeriodsPerDay();
  int count = 0;
  for (int q = period + step; q >= half.first && q <= half.last; q += step) {
    if (dayRow[q] >= 0 || TeacherMark(teacher, day, q) == model::kMarkBlank) return count;
    ++count;
  }
  // The walk met only free marked cells up to the edge of the half day, so nothing is cut off.
  return 0;
}

int TeacherPreferenceRemovalCounts(int teacher, PreferenceFigures& figures, int kind) {
  std::array<std::uint8_t, kRemovedPreferenceBytes> removed{};
  CountRemovedPreferences(teacher, removed.data(), true);
  std::copy_n(removed.begin(), kPreferenceKinds, figures.begin());
  // Drops the 128 of a broken day pattern, which is no number of days.
  figures[kDaysFigure] = DaysWithClassesExcess(teacher) & 0x7F;
  const int questions = model::Condition(model::kWordQuestionMarksRemovable) & 15;
  const int bangs = model::Condition(model::kWordBangMarksRemovable) & 15;
  const int marksAllowed = questions + bangs + (model::Condition(model::kWordMaxRemovedQuestionMarks) & 15);
  const int oneMore = kind == kMarksKind ? 1 : 0;
  // The marks are tested only if either kind of mark is removable. With 2 + 0 + 1 allowed and 3
  // already lost, kind 0 makes it 4 and passes the limit.
  bool exceeded = (questions != 0 || bangs != 0) && marksAllowed < figures[kMarksKind] + oneMore;
  const int total = model::Condition(model::kWordMaxRemovedPreferences);
  // The maximum of a single kind is tested only while a total is set, and a maximum of 0 counts as
  // no limit. The days figure is not part of the sum.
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
  // Has to follow the tests, which work on the full counts; the caller gets the figures net of the
  // allowances.
  SubtractOwnAllowances(teacher, figures);
  return exceeded ? 1 : 0;
}

}  // namespace generator
