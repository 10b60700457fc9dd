/*
 * Judges the cell where a unit of a chain would stand from the side of one teacher, and writes any
 * refusal into the evaluation. The budget of the teacher's ring comes first and refuses softly;
 * the hour type changes and the teacher's mark follow and use the full refusal. The mark is read
 * only while the cell is not yet impossible, and it can pass by relief, by being ignored or by
 * removal, tried in that order. The rules come from condition words, whose bits are weighed
 * against the placing level of the run and the level of the evaluation.
 */
#include "generator/teacher_cell_tests.h"

#include <algorithm>

#include "generator/engine_tables.h"
#include "generator/hour_type_changes.h"
#include "generator/level_rule.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_marks.h"
#include "generator/teacher_preferences.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kOwnMaximumByte = 212;     // teacher record: low 4 bits, "Mx.Pref"
// Stands in the first byte of a span that holds no period yet, so the first class there needs one
// slot.
constexpr std::uint8_t kNoSpan = 255;
constexpr int kHourTypeChanges = 0x08;   // period-set option: changes of hour type are watched
constexpr int kCounterMarks = 0;
constexpr int kCounterCapped = 5;

// The removal permissions of words 135 and 136: a number of marks, allowed
// at the run's level.
int Number(int word) { return word & 15; }
bool LevelAllows(const Evaluation& e, int word) { return PermissionAllows(word, Run().placingLevel, e.level); }

// Compares the free slots left to the ring with the slots this class would newly use. A period
// class the ring already counts on that day costs nothing and ends the test. The ring number is
// checked against ringCount first because it indexes the tables below.
void TestSameTimetableBudget(Evaluation& e, int cell, int unitCell, int teacher) {
  const int set = At(Base().teacherRingOf, teacher, model::kNoRing);
  const model::WorkingTimetable& w = model::Working();
  if (set == model::kNoRing || set >= w.ringCount || model::IsTeacherConditionIgnored(kSameTimetableCode) != 0) return;
  const int periods = model::PeriodsPerDay();
  const int day = unitCell / periods;
  const int periodClass = PeriodClass(unitCell % periods);
  if (Base().ringCellCounts[static_cast<std::size_t>(set) * w.cellsPerWeek + day * periods + periodClass] != 0) return;
  const int budget = Base().ringFreeSlots[set];
  const int rule = model::TeacherRecord(teacher)[kSetRuleByte];
  if (!(rule & 1)) {
    if (budget < 1) RefuseSoft(e, cell);
    return;
  }
  // The clamp keeps the period inside the day before PeriodClass takes it. With rule bit 1 set the
  // whole day shares the span of shift 0.
  const int firstAfternoon = std::clamp(model::DayTables().firstAfternoonPeriod - 1, 0, periods - 1);
  const int shift = (rule & 2) || periodClass < PeriodClass(firstAfternoon) ? 0 : 1;
  // A set's block holds four bytes per day, first and last period class for each of two shifts:
  // day 2, shift 1 starts at byte 4 * 2 + 2 * 1 = 10.
  const std::uint8_t* span = Base().ringWork.data() + set * kSpanBytesPerSet + 4 * day + 2 * shift;
  int need = 0;
  if (span[0] == kNoSpan) {
    need = 1;
  } else if (periodClass < span[0]) {
    // The periods between the class and the span are paid for too: with a span of 3 to 5, a class
    // at 1 needs 2 slots, for 1 and 2.
    need = span[0] - periodClass;
  } else if (periodClass > span[1]) {
    need = periodClass - span[1];
  }
  // A class inside the span has a need of 0, so only a negative budget refuses it.
  if (budget < need) RefuseSoft(e, cell);
}

// The changes of hour type the class would add to the teacher's shift
// beyond the teacher's maximum ("MCTH").
void TestCellHourTypeChanges(Evaluation& e, int cell, int unit, int unitCell, int teacher) {
  const int word = model::Condition(model::kWordHourTypeChangesRespect);
  if (!(PeriodSetOptions() & kHourTypeChanges) || word == 0 || (Run().placingLevel == 2 && word == 2)) return;
  const int periods = model::PeriodsPerDay();
  const int period = unitCell % periods;
  const int shift = ShiftOf(period);
  // The row is moved to the start of the day: with 8 periods, cell 19 is period 3 and the day
  // starts at 16.
  const std::int16_t* dayRow = model::GetElementTimetableRow(model::kTeachers, teacher) + unitCell - period;
  const int left = RemainingHourTypeChangesIfPlaced(teacher, shift, period, dayRow, unit);
  if (left >= 0 || !(e.level < word || (left < -1 && e.level == 2 && word == 3))) return;
  // A shift already over its maximum refuses only a class that makes it worse: at -1 before and -1
  // after, the cell stays open.
  if (left < CountRemainingHourTypeChanges(teacher, shift, dayRow, -1)) Refuse(e, cell);
}

// The mark is ignored under word 51: bit m (0 "?", 1 "!", 2 "N"), limited by
// bit 4 + m to PlacingLevel 2 and by bit 8 + m to evaluation level 2.
bool IsMarkIgnored(const Evaluation& e, int mark, int teacher, int unitCell) {
  // The caller must pass a mark from 1 to kMarkNo, as it becomes a shift count. With word 0x11,
  // bits 0 and 4 are set, so mark 1 is ignored only at placing level 2.
  const int word = model::Condition(model::kWordTeacherConditionsOff);
  const int m = mark - 1;
  if (!(word >> m & 1)) return false;
  const bool weak = word >> (4 + m) & 1;
  const bool essential = word >> (8 + m) & 1;
  // With neither limiting bit the mark is ignored at every level; with both, either level is
  // enough.
  const bool ignored = (!weak && !essential) || (weak && Run().placingLevel == 2) || (essential && e.level == 2);
  if (!ignored) return false;
  return mark != model::kMarkNo || !(word & 0x80) || NBordersOtherMark(teacher, unitCell) != 0;
}

// The weight of using the marked cell: the teacher's classes on marked cells
// and the marked cells this class would cut off.
int MarkUse(int teacher, int unitCell) {
  const int periods = model::PeriodsPerDay();
  return EvaluationPreferenceCounts(teacher)[kCounterMarks] + CountTeacherHalfDayCells(teacher, unitCell / periods, unitCell % periods);
}

// 15 is the most four bits can hold, so it has no effect against a single four-bit limit. Against
// the sum in RemoveBangMark it still caps: 9 + 8 = 17 becomes 15.
int OwnMaximum(int teacher) {
  if (model::IsTeacherConditionIgnored(kMaxPreferencesCode) != 0) return 15;
  return model::TeacherRecord(teacher)[kOwnMaximumByte] & 15;
}

// Both refusing results are kept apart because TestMark lets a probe pass only on kNotAllowed, not
// on kOverLimit.
enum class MarkRemoval { kNotAllowed, kOverLimit, kAllowed };

// Permission comes either from the number in word 135 at an allowed level or from the credit of a
// relaxed run. A mark that does not close the half day needs more: bit 9 of word 135 with a
// number, or the credit together with removal without draw.
MarkRemoval RemoveQuestionMark(const Evaluation& e, int teacher, int unitCell, bool closesHalfDay) {
  const RunState& run = Run();
  const int word135 = model::Condition(model::kWordQuestionMarksRemovable);
  const bool relaxed = (run.relaxedKind & 1) != 0;
  const bool credit = relaxed && run.relaxCredit > 0;
  const bool withoutDraw = (model::Condition(model::kWordRemovalWithoutDraw) & 0x400) != 0;
  const bool numbered = Number(word135) != 0;
  if (!((numbered && LevelAllows(e, word135)) || credit)) return MarkRemoval::kNotAllowed;
  if (!closesHalfDay && !(numbered && (word135 & 0x200)) && !(credit && withoutDraw)) return MarkRemoval::kNotAllowed;
  const int use = MarkUse(teacher, unitCell);
  if (!numbered || relaxed) {
    // On this path the ceiling comes from another condition word than the number in word 135, and
    // the run's own maximum of preferences to remove applies as well.
    const int limit = std::min(OwnMaximum(teacher), model::Condition(model::kWordMaxRemovedQuestionMarks) & 15);
    const bool over = EvaluationPreferenceCounts(teacher)[kCounterCapped] >= run.maxPreferencesToRemove || use >= limit ||
                      (!closesHalfDay && !withoutDraw);
    return over ? MarkRemoval::kOverLimit : MarkRemoval::kAllowed;
  }
  // The use is counted before this removal, so reaching the limit already refuses: with an own
  // maximum of 3 and a number of 5, a use of 2 passes and 3 does not.
  return use >= std::min(OwnMaximum(teacher), Number(word135)) ? MarkRemoval::kOverLimit : MarkRemoval::kAllowed;
}

MarkRemoval RemoveBangMark(const Evaluation& e, int teacher, int unitCell, bool closesHalfDay) {
  const int word136 = model::Condition(model::kWordBangMarksRemovable);
  if (Number(word136) == 0 || !LevelAllows(e, word136) || !(closesHalfDay || (word136 & 0x200))) {
    return MarkRemoval::kNotAllowed;
  }
  const int limit = std::min(OwnMaximum(teacher), Number(word136) + Number(model::Condition(model::kWordQuestionMarksRemovable)));
  // Two ceilings hold at once. With 2 in word 136, 3 in word 135 and an own maximum of 4, the use
  // must stay below min(4, 5) = 4, and the lost marks must stay below 2.
  const bool over = MarkUse(teacher, unitCell) >= limit || Number(word136) <= CountLostAdmirationMarks(teacher);
  return over ? MarkRemoval::kOverLimit : MarkRemoval::kAllowed;
}

// A marked teacher cell refuses the cell unless the mark is relieved,
// ignored or may be removed.
void TestMark(Evaluation& e, int cell, int unitCell, int teacher) {
  // Marks are stored as negative values, so a cell of 0 or more has no mark to test here.
  const int v = CellOf(model::kTeachers, teacher, unitCell);
  if (v >= 0 || (e.options & kOptionMarksPass)) return;
  const int periods = model::PeriodsPerDay();
  const int mark = -v;
  const bool removable = mark == model::kMarkQuestion || mark == model::kMarkBang;
  if (removable && model::Condition(model::kWordIgnoreCentralMarks) != 0 &&
      IsMarkRunAlreadyBroken(teacher, unitCell / periods, unitCell % periods) != 0) {
    return;
  }
  if (mark <= model::kMarkNo && IsMarkIgnored(e, mark, teacher, unitCell)) return;
  const bool closesHalfDay = TestTeacherCellMark(teacher, unitCell) != 0;
  MarkRemoval removal = MarkRemoval::kNotAllowed;
  if (mark == model::kMarkQuestion) removal = RemoveQuestionMark(e, teacher, unitCell, closesHalfDay);
  if (mark == model::kMarkBang) removal = RemoveBangMark(e, teacher, unitCell, closesHalfDay);
  if (removal == MarkRemoval::kAllowed) return;
  // A probe lets a mark pass that no removal is set up for.
  const bool probePasses = removal == MarkRemoval::kNotAllowed && e.callLevel == kLevelProbe && mark <= model::kMarkNo &&
                           Number(model::Condition(model::kWordQuestionMarksRemovable)) == 0 && !(Run().relaxedKind & 1);
  if (!probePasses) Refuse(e, cell);
}

}  // namespace

void TestTeacherAtCell(Evaluation& e, int cell, int unit, int unitCell, int teacher) {
  TestSameTimetableBudget(e, cell, unitCell, teacher);
  TestCellHourTypeChanges(e, cell, unit, unitCell, teacher);
  if (!IsImpossible(e, cell)) TestMark(e, cell, unitCell, teacher);
}

}  // namespace generator
