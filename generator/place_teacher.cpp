// The class of a teacher as PlaceUnit enters it: its cell, then every
// counter of the teacher in a fixed order, each condition tested as its
// counter changes.
#include <algorithm>
#include <array>

#include "generator/day_condition_tests.h"
#include "generator/day_hour_tests.h"
#include "generator/group_session_distance.h"
#include "generator/hour_type_changes.h"
#include "generator/record_layout.h"
#include "generator/ring_free_cells.h"
#include "generator/ring_totals.h"
#include "generator/engine_tables.h"
#include "generator/marked_runs.h"
#include "generator/odd_gaps.h"
#include "generator/placing_call.h"
#include "generator/run_state.h"
#include "generator/period_sets.h"
#include "generator/shift_periods.h"
#include "generator/subject_positions.h"
#include "generator/subject_runs.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_days.h"
#include "generator/teacher_free_bands.h"
#include "generator/teacher_preferences.h"
#include "generator/teacher_windows.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/generation_prep.h"
#include "model/working/occupancy.h"
#include "model/working/option_scope.h"

namespace generator {
namespace {

constexpr int kT = model::kTeachers;
constexpr int kTeacherGapFlag = 0x80;
// Cells hold marks as negative numbers, so this one is read as -3. IsRealGap does not let it break
// a run, unlike the other marks.
constexpr int kMarkNo = 3;
constexpr int kCounterCodesOffset = 8778;
constexpr int kBandMaximaAlways = 210;
constexpr int kBandMaximaWord = 146;   // 146..149
constexpr int kPartialAlways = 149;
constexpr int kRepetitionByte = 147;      // subject: maximum repetition, bits 0-5

// The slot comes first and the teacher second. Slots 4 and 5 hold the shift maxima and slot 6 the
// number of days that may reach a maximum. Where a value carries a flag in bit 7, the caller has
// to mask it off.
int ConditionOf(int teacher, int slot) { return Base().teacherConditionTable[slot][teacher]; }

// The mark of the cell: central when its run of marks ends at a blank cell
// on both sides within the half day.
void TestCellMark(PlacingCall& call, const ClassCell& c, int teacher, int mark) {
  const MarkedRun run = MarkedRunAround(teacher, c.day, c.period);
  const bool central = run.before >= 0 && run.after >= 0;
  // Each kind of mark has two neighbouring bits, the second for a central cell: 82 and 83, 91 and
  // 92, 84 and 85.
  const int bit = mark == model::kMarkQuestion ? 82 : mark == kMarkNo ? 91 : 84;
  SetConditionOf(call, bit + (central ? 1 : 0), kT, teacher);
}

// With the editor flag on: the teacher's broken preferences of the kind
// against the initial conditions (bit 86) and its own allowance (bit 26).
void TestRemovalCounts(PlacingCall& call, int teacher, int kind) {
  if (!call.editor) return;
  PreferenceFigures figures{};
  if (TeacherPreferenceRemovalCounts(teacher, figures, kind) > 0) SetConditionOf(call, 86, kT, teacher);
  if (figures[kind] > 0) SetConditionOf(call, 26, kT, teacher);
}

void EnterSameTimetableSet(PlacingCall& call, const ClassCell& c, int teacher) {
  if (model::IsTeacherConditionIgnored(kSameTimetableCode) != 0) return;
  const SetStep s = StepSameTimetableSet(teacher, c, +1);
  // Only the step that brings the set's count to 1 goes on to the budget, so further classes that
  // raise the same count cost nothing.
  if (s.set < 0 || s.count != 1) return;
  std::int16_t& budget = SameTimetableBudget(s.set);
  const int field = model::GetTeacherField155(teacher);
  if (field & kSetBudgetSpan) {
    const int shift = (field & kSetOneZone) ? 0 : c.shift;
    // Four bytes a day, one pair per shift, with the lowest and highest period class in use; 255
    // in the first byte means no class yet. With one zone both shifts share the first pair.
    std::uint8_t* span = Base().ringWork.data() + s.set * kSpanBytesPerSet + 4 * c.day + 2 * shift;
    const int periodClass = model::Model().header[kPeriodClassOffset + c.period];
    // The first class of a span costs one. A later class strictly inside it costs nothing: in a
    // span of 2 to 5, a 4 changes nothing, while 2, 5 or 6 leads to RecomputeSameTimetableSpan.
    if (span[0] == 255) {
      span[0] = span[1] = static_cast<std::uint8_t>(periodClass);
      --budget;
    } else if (periodClass <= static_cast<std::int8_t>(span[0]) || periodClass >= static_cast<std::int8_t>(span[1])) {
      model::RecomputeSameTimetableSpan(teacher, s.set, field & kSetOneZone);
    }
  } else {
    --budget;
  }
  if (budget < 0) Refuse(call, 27, kT, teacher);
}

// The teacher sets (bit j for set 4 + j) that apply to a class of the unit:
// the first set is dropped for a unit that waits on it when the options say so.
int TeacherSetsOfClass(int teacher, int unit, bool mayDropFirst) {
  int sets = model::GetTeacherGapModeMasked(teacher);
  const bool firstSetAlways = (model::Condition(model::kWordTeacherIncompatibleSetsAlways) & 0x09) != 0;
  // Clears bit 0 alone: sets 5 becomes 4, so the set for j = 2 still applies. During a selection
  // TestSetPeriods passes false for mayDropFirst, and the first set is kept.
  if (mayDropFirst && (sets & 1) && firstSetAlways && (UnitPlacingFlags(unit) & kFirstSetPending)) sets &= ~1;
  return sets;
}

// From the second unit of the chain on: no class of the teacher in a period
// that may not be used with this one.
void TestSetPeriods(PlacingCall& call, const ClassCell& c, int teacher) {
  const std::int16_t* row = model::GetElementTimetableRow(kT, teacher);
  if ((PeriodSetOptions() & kCommonSets) && HasUnitAtSetPeriod(row, c.dayStart, c.period, kNonSimultaneousClass)) {
    call.word0 |= 1u;
  }
  if (!(PeriodSetOptions() & kTeacherSets) || model::IsTeacherConditionIgnored(kIncompatibleHoursCode) != 0) return;
  if (HasIncompatibleTeacherClass(teacher, call.currentUnit, c.dayStart, c.period,
                                  TeacherSetsOfClass(teacher, call.currentUnit, !call.selection))) {
    call.word0 |= 1u;
  }
}

// MCTH: the changes of hour type of the shift, tested when this class adds
// to them.
void TestHourTypeChanges(PlacingCall& call, const ClassCell& c, int teacher) {
  if (!(PeriodSetOptions() & kHourTypeSets)) return;
  const int word = model::Condition(model::kWordHourTypeChangesRespect);
  const std::int16_t* dayRow = model::GetElementTimetableRow(kT, teacher) + c.dayStart;
  // Negative when the shift has more changes than its limit. Word 4 accepts no excess, while 3 and
  // 2 accept one, and 2 is enforced only below placing level 2. The second count leaves this class
  // out, so a teacher already over the limit is refused only if the class made it worse.
  const int after = CountRemainingHourTypeChanges(teacher, c.shift, dayRow, -1);
  const bool enforced = (after < 0 && word == 4) || (after < -1 && word == 3) || (after < -1 && word == 2 && Run().placingLevel < 2);
  if (enforced && CountRemainingHourTypeChanges(teacher, c.shift, dayRow, call.currentUnit) > after) Refuse(call, 14, kT, teacher);
}

// Outside the editor, once the teacher has no class of its kind left to
// place: its minimum classes per day (MnCD) and the global band minima.
void TestMinimaLeft(PlacingCall& call, int teacher, int subject) {
  const bool complementary = model::SubjectFlag04(subject) != 0;
  const int pendingMain = Base().unplacedChainCounts[1][teacher];
  const int mncd = ConditionOf(teacher, 0);
  // Bit 7 of the value forces strength 3 whatever the general word says, and strength 2 tolerates
  // one class less: 0x83 gives word 3 and minimum 3, while 0x03 under word 2 gives minimum 2.
  const int word = (mncd & 0x80) ? 3 : model::Condition(model::kWordMinClassesPerDayRespect);
  const int minimum = (mncd & 0x1F) - (word == 2 ? 1 : 0);
  if (!complementary && pendingMain == 0 && word > 1 && minimum > 0 && model::TeacherDayShortfall(teacher, minimum) > 0 &&
      HasMovableDailySurplus(teacher, minimum)) {
    call.word0 |= 1u;
  }
  const std::uint8_t* record = model::TeacherRecord(teacher);
  for (int k = 0; k < 4; ++k) {
    const int mng = ConditionOf(teacher, kMnGSlot + k);
    const int respect = model::ParameterWord(2 * (kMnGWord + k));
    const bool always = (record[kBandMaximaAlways] >> (4 + k) & 1) != 0;
    if (mng == 0 || !(respect == 3 || always || (call.level < respect && Run().refusalAllowed))) continue;
    // Bits 8, 10, 12 and 14 of the counting word say for each band whether complementary classes
    // count. They decide which kind must have run out before a count under the minimum is final,
    // and the test waits for a class of that kind.
    const bool withComplementary = (model::ParameterWord(2 * kMinimaCountingWord) >> (8 + 2 * k) & 1) != 0;
    const bool nothingLeft = withComplementary ? complementary && Base().unplacedChainCounts[0][teacher] == 0
                                               : !complementary && pendingMain == 0;
    if (nothingLeft && Base().teacherCellBandCountsB[4 * teacher + k] < mng) call.word0 |= 1u;
  }
}

// The subject's maximum repetition and the teacher's maximum of
// complementary classes in a row.
void TestSubjectRuns(PlacingCall& call, const ClassCell& c, int teacher, int subject) {
  const std::int16_t* dayRow = model::GetElementTimetableRow(kT, teacher) + c.dayStart;
  const int repetition = model::SubjectRecord(subject)[kRepetitionByte] & 0x3F;
  if (repetition != 0 && CheckSubjectRepetition(subject, repetition, teacher, dayRow, c.period, c.shift)) {
    call.word0 |= 1u;
    if (call.editor) SetConditionOf(call, 32, kT, teacher);
  }
  // In the editor PlaceUnit sets the level to -1, so this test runs for every word from 0 up;
  // elsewhere it needs a word above the level.
  if (model::SubjectFlag04(subject) == 0 || call.level >= model::Condition(model::kWordMaxConsecutiveComplementaryRespect)) return;
  if (CheckComplementaryRun(teacher, dayRow, c.period, c.shift)) {
    call.word0 |= 1u;
    if (call.editor) SetConditionOf(call, 40, kT, teacher);
  }
}

// Free halves and zones, complete days and double extremes.
void EnterHalfDay(PlacingCall& call, const ClassCell& c, int teacher) {
  // A class with several repeats is stepped that many times; a step that changes nothing in the
  // half day has no limit to test.
  for (int r = 0; r < c.repeats; ++r) {
    const HalfStep h = StepTeacherHalfDay(teacher, c, +1);
    if (!h.changed) continue;
    // EnterGlobalBands reads this flag to decide which codes to sum, so the half days must be
    // entered before the global bands.
    call.shiftChanged[c.shift] = true;
    if (h.freeDays < Base().teacherHalfDayLimits[0][2 * teacher + c.shift]) {
      SetConditionOf(call, 8 + c.shift, kT, teacher);
      ChargeKind(call, 2 + c.shift);
      TestRemovalCounts(call, teacher, 2 + c.shift);
    }
    if (h.otherUsed && h.fullDays > Base().teacherWholeDayLimit[0][teacher]) {
      ChargeKind(call, 1);
      SetConditionOf(call, 10, kT, teacher);
      TestRemovalCounts(call, teacher, 1);
    }
  }
  const HalfStep z = StepTeacherZone(teacher, c, +1);
  if (z.zone < 0 || !z.changed) return;
  if (z.freeDays < Base().teacherHalfDayLimits[1 + c.shift][2 * teacher + z.zone]) {
    // Kinds are numbered by shift: 4 to 6 for the first and 7 to 9 for the second, the lowest of
    // each being the one for both zones used on a day. Shift 1 with zone 1 gives kind 9, while its
    // condition bit, 12, does not depend on the shift.
    const int kind = (c.shift == 0 ? 5 : 8) + z.zone;
    SetConditionOf(call, 11 + z.zone, kT, teacher);
    ChargeKind(call, kind);
    TestRemovalCounts(call, teacher, kind);
  }
  if (z.otherUsed && z.fullDays > Base().teacherWholeDayLimit[1 + c.shift][teacher]) {
    const int kind = c.shift == 0 ? 4 : 7;
    ChargeKind(call, kind);
    SetConditionOf(call, 13, kT, teacher);
    TestRemovalCounts(call, teacher, kind);
  }
}

// A cell that breaks a teacher's run of consecutive classes: free (or "?",
// "!"), not a '-' period, and no class in a period of its set.
bool IsRealGap(int teacher, const std::int16_t* dayRow, int period) {
  const int v = dayRow[period];
  // Zero and the other marks go on to the label and set tests. A class or mark 3 ends here, so the
  // caller passes over it without ending the run.
  if (v > 0 || v == -kMarkNo) return false;
  if (model::Parameters()[model::kPeriodLabel2Offset + period] == '-') return false;
  return model::IsCellSetFree(teacher, dayRow, period) == 1;
}

int PeriodWeight(int period) {
  return (model::Parameters()[model::kPeriodValuesOffset + period] & 0x80) ? 2 : 1;
}

// MxCS: the run of the teacher's classes around the period.
void TestConsecutiveClasses(PlacingCall& call, const ClassCell& c, int teacher) {
  const int limit = ConditionOf(teacher, 1) & 0x7F;
  if (limit == 0 || limit >= ShiftCountedPeriods(c.shift)) return;
  const ShiftBounds bounds = ShiftBoundsOf(c.shift);
  const std::int16_t* dayRow = model::GetElementTimetableRow(kT, teacher) + c.dayStart;
  // Starts with the class itself and extends each way to the first real gap or the edge of the
  // shift; periods that neither count nor form a gap are passed over. Classes at 2, 3 and 5 around
  // a '-' period 4 make a run of 3, or of 4 if period 5 weighs double, which exceeds a limit of 3.
  int run = PeriodWeight(c.period);
  for (int step : {+1, -1}) {
    for (int q = c.period + step; q >= bounds.first && q <= bounds.last; q += step) {
      if (dayRow[q] > 0 && model::TeacherEntryWithoutFlag80(teacher, dayRow[q])) {
        run += PeriodWeight(q);
      } else if (IsRealGap(teacher, dayRow, q)) {
        break;
      }
    }
  }
  if (run > limit && Enforced(call, model::Condition(model::kWordMaxConsecutiveClassesRespect), run - limit)) {
    Refuse(call, 7, kT, teacher);
  }
}

// The classes of the shift and of the day against MxCM, MxCT and MxCD.
void TestDayLimits(PlacingCall& call, const ClassCell& c, int teacher, const ShiftCount& n) {
  const int days = ConditionOf(teacher, 6);
  const int shiftLimit = ConditionOf(teacher, 4 + c.shift);
  // Reaching the limit exactly is allowed on as many days as slot 6 says: with a limit of 5 and
  // days 2, the third day with 5 classes breaks it, and a day with 6 breaks it at once.
  const bool shiftBroken = n.shift > shiftLimit || (n.shift == shiftLimit && TeacherDaysAtShiftMaximum(teacher, c.shift) > days);
  // The floor of 1 covers too many days at the exact limit, where the difference is 0 and Enforced
  // would be given no excess.
  const int excess = std::max(n.shift - shiftLimit, 1);
  const int word = model::Condition(c.shift == 0 ? model::kWordMaxMorningClassesRespect : model::kWordMaxAfternoonClassesRespect);
  if (model::DayTables().dayHalfCount == 2 && shiftBroken && Enforced(call, word, excess)) {
    Refuse(call, 3 + c.shift, kT, teacher);
  }
  const int byte = ConditionOf(teacher, 3);
  const int limit = byte & 0x7F;
  if (!(n.day > limit || (n.day == limit && TeacherDaysAtDayMaximum(teacher) > days))) return;
  const int dayWord = (byte & 0x80) ? 4 : model::Condition(model::kWordMaxClassesPerDayRespect);
  // More than one class over: with a limit of 6, 8 is well over and 7 is not. It keeps strengths 2
  // and 3 strict at the higher levels, where a single class over is let through.
  const bool well = n.day > limit + 1;
  if (dayWord == 4 || (dayWord == 3 && (call.level < 2 || well)) || (dayWord == 2 && (Run().placingLevel < 2 || well))) {
    Refuse(call, 5, kT, teacher);
  }
}

void EnterDayCounts(PlacingCall& call, const ClassCell& c, int teacher, int subject) {
  // A subject with this flag stays out of the shift and day totals and does not start the test of
  // consecutive classes, but its modules and partial bands are still counted.
  const bool counted = model::SubjectFlag80(subject) == 0;
  const std::uint8_t* record = model::TeacherRecord(teacher);
  for (int r = 0; r < c.repeats; ++r) {
    if (counted) TestDayLimits(call, c, teacher, StepTeacherShiftClasses(teacher, c, +1));
    const int modules = StepTeacherModules(teacher, subject, c, +1);
    const int moduleLimit = Base().teacherModuleDayCounts[8 * teacher + 7];
    if (modules > moduleLimit) {
      if (call.selection) {
        call.word0 |= 1u;
      } else if (Enforced(call, model::Condition(model::kWordMaxModulesPerDayRespect), modules - moduleLimit)) {
        Refuse(call, 6, kT, teacher);
      }
    }
    const int bands = StepTeacherPartialBands(teacher, subject, c, +1);
    for (int k = 0; k < 4; ++k) {
      if (!(bands >> k & 1)) continue;
      // Each teacher has four rows of eight bytes, one per band, with the days first and the limit
      // in byte 7.
      const std::uint8_t* counts = Base().teacherBandDayCounts.data() + 32 * teacher + 8 * k;
      const int over = counts[c.day] - counts[7];
      if (over <= 0) continue;
      if ((record[kPartialAlways] >> k & 1) || Enforced(call, model::Condition(model::kWordMxPRespect, k), over)) call.word0 |= 1u;
      if (call.editor) SetConditionOf(call, k < 2 ? 34 + k : 55 + k, kT, teacher);
    }
  }
  if (counted) TestConsecutiveClasses(call, c, teacher);
}

// Whether counter code k sums a counter that this class changed.
bool CodeUsesChanged(int k, int bands, const bool shiftChanged[2]) {
  // A code has up to eight letters and ends at the first one outside '1' to '4', 'M' and 'T'. For
  // "1M" the result is true when the class stepped band 0 or changed the first shift; if it did
  // neither, the sum has not moved because of this class.
  const std::uint8_t* letters = model::Parameters() + kCounterCodesOffset + 8 * k;
  for (int i = 0; i < 8; ++i) {
    const char l = static_cast<char>(letters[i]);
    if (l >= '1' && l <= '4') {
      if (bands >> (l - '1') & 1) return true;
    } else if (l == 'M' || l == 'T') {
      if (shiftChanged[l == 'M' ? 0 : 1]) return true;
    } else {
      return false;
    }
  }
  return false;
}

void EnterGlobalBands(PlacingCall& call, const ClassCell& c, int teacher, int subject) {
  const int bands = StepTeacherGlobalBands(teacher, subject, c, +1);
  const int always = model::TeacherRecord(teacher)[kBandMaximaAlways];
  for (int k = 0; k < 4; ++k) {
    const int word = model::ParameterWord(2 * (kBandMaximaWord + k));
    const bool alwaysK = (always >> k & 1) != 0;
    // The sum is built only where it can matter: for a band that is always enforced, has a word or
    // is shown in the editor, and whose code includes something this class changed.
    if (!(alwaysK || word != 0 || call.editor) || !CodeUsesChanged(k, bands, call.shiftChanged)) continue;
    const int over = model::SumTeacherCountersByCode(k, teacher) - ConditionOf(teacher, 9 + k);
    if (over <= 0) continue;
    if (alwaysK || Enforced(call, word, over)) call.word0 |= 1u;
    if (call.editor) SetConditionOf(call, k < 2 ? 36 + k : 61 + k, kT, teacher);
  }
}

// The gap limits the runs steer, tested when the chain is complete.
void TestGapLimits(PlacingCall& call, int teacher) {
  RunState& run = Run();
  model::PlacementTables& p = Placement();
  if (!(call.last || call.gapsEveryUnit) || p.teacherGapLimitState.empty()) return;
  const int pending = Base().unplacedChainCounts[2][teacher];
  std::array<std::uint8_t, model::kMaxDays> days{};
  auto gaps = [&] { return CountTeacherDayGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr); };
  if (run.gapMode == 3 || ((run.placingPhase == 1 || call.selection) && run.gapMode != 0)) {
    // Each pending chain is taken as able to fill one gap, so 5 gaps with 2 pending pass a limit
    // of 3, but 6 gaps do not.
    if (gaps() - pending > Base().teacherWeekGapLimit[1][teacher]) call.word0 |= 1u;
  }
  std::int16_t& state = p.teacherGapLimitState[teacher];
  // While the budget is negative, state holds the teacher's gap count and gapLimitTotal the
  // running sum: going from state 3 to 1 gap lowers the total by 2. Both must change together, or
  // the total drifts away from the stored counts.
  if (run.weakEssentialBudget < 0) {
    if (call.selection) return;
    const int g = std::max(0, gaps() - pending);
    run.gapLimitTotal += g - state;
    state = static_cast<std::int16_t>(g);
    if (run.placingLevel < 2 && run.gapLimitTotal > run.gapTotalLimit) call.word0 |= 1u;
    return;
  }
  // With a budget of 0 or more the same two fields mean something else: state is 1 while the
  // teacher is over its limit, and gapLimitTotal counts such teachers.
  const bool mode = (run.gapMode != 0 && run.weakEssentialBudget != 0) || (run.placingLevel == 2 && run.gapMode == 1);
  const int limit = model::TeacherRecord(teacher)[158];
  if (run.placingPhase != 1 || !mode || Base().teacherClassGapLimit[teacher] == kExcludedFromGapCounting || limit >= kNoWeeklyLimit) return;
  const bool strict = model::Model().runParameters.values[2] != 0;
  if (gaps() > limit + (strict ? 0 : pending)) {
    if (state == 0) {
      state = 1;
      ++run.gapLimitTotal;
    }
    // During a selection, reaching the budget is already too much: with a budget of 2, two
    // teachers over the limit refuse the class, while otherwise it takes a third.
    const bool over = call.selection ? run.gapLimitTotal >= run.weakEssentialBudget : run.gapLimitTotal > run.weakEssentialBudget;
    if (run.placingLevel < 2 && over) call.word0 |= 1u;
  } else if (state != 0) {
    state = 0;
    --run.gapLimitTotal;
  }
}

// With the editor flag on, at the last unit of the chain: the week's gaps
// and the days with classes.
void TestWeekWithEditor(PlacingCall& call, int teacher) {
  if (!(call.last || call.gapsEveryUnit)) return;
  const std::uint8_t* record = model::TeacherRecord(teacher);
  if (Base().teacherClassGapLimit[teacher] != kExcludedFromGapCounting &&
      (record[158] < kNoWeeklyLimit || record[206] < model::PeriodsPerDay())) {
    std::array<std::uint8_t, model::kMaxDays> days{};
    const int gaps = CountTeacherDayGaps(teacher, days.data(), model::HasTeacherTwoShiftsFlag(teacher), nullptr, nullptr);
    if (gaps > record[158]) SetConditionOf(call, 21, kT, teacher);
    if (ExceedsDailyMaximum(teacher, gaps, days.data()) & 2) SetConditionOf(call, 68, kT, teacher);
  }
  if (ComputeGapBalance(teacher) > 0) SetConditionOf(call, 30, kT, teacher);
  if (DaysWithClassesExcess(teacher) != 0) {
    SetConditionOf(call, 22, kT, teacher);
    PreferenceFigures figures{};
    TeacherPreferenceRemovalCounts(teacher, figures, kDaysFigure);
    if (figures[kDaysFigure] > 0) SetConditionOf(call, 26, kT, teacher);
  }
}

// Bit 33 when some class of the teacher breaks a position of the mask.
void TestPositionsOfWeek(PlacingCall& call, int teacher, int mask) {
  for (int cell = 0; cell < model::Working().cellsPerWeek; ++cell) {
    if (CheckTeacherSubjectPositionAtSlot(teacher, cell, mask)) return SetConditionOf(call, 33, kT, teacher);
  }
}

// The position of the subject in the teacher's position table, and
// the marks that count the teacher once per placing.
void EnterPosition(PlacingCall& call, const ClassCell& c, int teacher, int subject) {
  if (call.selection) return;
  const int flags = At(Base().teacherTypeFlags, teacher);
  const int category = model::GetSubjectField156Low(subject);
  // A chain whose next unit is the unit itself has a single unit. Category 5 is stored only for
  // such a unit and only for a teacher with the position table, while 1 to 4 are stored wherever
  // the teacher has type cells.
  const bool alone = model::NextUnitInChainUnchecked(call.currentUnit) == call.currentUnit;
  if ((category >= 1 && category <= 4) || (category == 5 && alone && (flags & kPositionTable))) {
    if (std::uint8_t* cells = model::TeacherTypeCells(teacher)) cells[c.cell] = static_cast<std::uint8_t>(category);
  }
  // PlaceUnit clears these marks before it enters the chain when there are teachers with type
  // marks. Bits 0 and 1 then let each counter drop once per placing, though this method runs again
  // for later units of the chain.
  std::uint8_t& marks = Base().teacherType5Count[teacher];
  if ((flags & kPositionEdges) && category != 4 && !(marks & 1)) {
    marks |= 1;
    --Base().typeCounters[0][teacher];
    if (call.editor) TestPositionsOfWeek(call, teacher, 8);
  }
  if ((flags & kPositionTable) && !(marks & 2) && (UnitRunFlags(call.currentUnit) & kUnitInPositionRule)) {
    marks |= 2;
    --Base().typeCounters[1][teacher];
    if (call.editor) TestPositionsOfWeek(call, teacher, 16);
  }
}

// Per shift, the teachers of the ring free of the cells of the teacher's
// type, on the day when the rule counts per day; -1 when none is asked.
using RingFreeTeachers = std::array<int, 2>;
RingFreeTeachers RingFreeTeachersOfDay(int teacher, int day) {
  return {CountRingFreeTeachers(teacher, 0, day), CountRingFreeTeachers(teacher, 1, day)};
}

// With the editor flag on, once the class is counted: the free bands, the
// totals of the teacher's ring where this class worsened them, and the
// distance between its classes with one group.
void TestWeekAfterClass(PlacingCall& call, const ClassCell& c, int teacher, const RingTotals& before,
                        const RingFreeTeachers& freeBefore) {
  const int bands = CheckTeacherFreeBands(teacher);
  for (int b = 0; b < kFreeBands + kDoubleBandPairs; ++b) {
    if (bands >> b & 1) SetConditionOf(call, 43 + b, kT, teacher);
  }
  if (CheckTeacherShiftPositions(teacher, c.cell)) SetConditionOf(call, 33, kT, teacher);
  const RingTotals after = TeacherRingTotals(teacher);
  if (after.ring) {
    // A bit is set only if the total is outside its limit and this class made it worse: with a
    // maximum of 4 full days, 5 before and 5 after set nothing, while 4 before and 5 after set bit
    // 52.
    if (after.fullDays > after.maxFullDays && after.fullDays > before.fullDays) SetConditionOf(call, 52, kT, teacher);
    if (after.freeMornings < after.minFreeMornings && after.freeMornings < before.freeMornings) SetConditionOf(call, 53, kT, teacher);
    if (after.freeAfternoons < after.minFreeAfternoons && after.freeAfternoons < before.freeAfternoons) {
      SetConditionOf(call, 54, kT, teacher);
    }
  }
  const RingFreeTeachers freeAfter = RingFreeTeachersOfDay(teacher, c.day);
  for (int s = 0; s < 2; ++s) {
    if (freeAfter[s] >= 0 && freeAfter[s] < RingFreeTeachersAsked(teacher, s) && freeAfter[s] < freeBefore[s]) {
      SetConditionOf(call, 60, kT, teacher);
    }
  }
  if (CheckTeacherGroupDistanceAtSlot(teacher, c.cell, false)) SetConditionOf(call, 61, kT, teacher);
}

}  // namespace

// The order matters. The mark, the ring figures and the hole allowance need the state before the
// class, so they come before the cell is written; the later tests read the timetable row with the
// class in it. The pending step precedes the gap and minima tests, which read how many chains are
// left to place.
void PlaceTeacherClass(PlacingCall& call, const ClassCell& c, int teacher, int subject) {
  std::int16_t& cell = CellOf(kT, teacher, c.cell);
  const int mark = cell < 0 ? -cell : 0;
  if (call.editor && mark > 0) TestCellMark(call, c, teacher, mark);
  // Taken before the cell is written so that TestWeekAfterClass can tell what this class worsened.
  // Outside the editor they stay empty, since nothing compares them.
  const RingTotals ringBefore = call.editor ? TeacherRingTotals(teacher) : RingTotals{};
  const RingFreeTeachers freeBefore = call.editor ? RingFreeTeachersOfDay(teacher, c.day) : RingFreeTeachers{};
  if (call.last && (ElementGapFlags(teacher) & kTeacherGapFlag)) {
    call.word0 |= ConsumeHoleAllowance(kT, teacher, call.cell, c.cell, call.position);
  }
  if (mark == model::kMarkQuestion) ChargeKind(call, kMarksKind);
  if (mark > 0) TestRemovalCounts(call, teacher, kMarksKind);
  cell = static_cast<std::int16_t>(call.currentUnit);
  EnterSameTimetableSet(call, c, teacher);
  if (call.position >= 2) TestSetPeriods(call, c, teacher);
  TestHourTypeChanges(call, c, teacher);
  EnterHalfDay(call, c, teacher);
  StepTeacherPending(teacher, subject, c, +1);
  EnterDayCounts(call, c, teacher, subject);
  EnterGlobalBands(call, c, teacher, subject);
  if (!call.selection) StepTeacherClassRange(teacher, c, +1);
  TestGapLimits(call, teacher);
  if (call.editor) {
    call.word0 |= CheckTeacherDayConditions(teacher, c.cell);
    TestWeekWithEditor(call, teacher);
  } else if (!call.selection) {
    TestMinimaLeft(call, teacher, subject);
  }
  TestSubjectRuns(call, c, teacher, subject);
  EnterPosition(call, c, teacher, subject);
  if (call.editor) TestWeekAfterClass(call, c, teacher, ringBefore, freeBefore);
}

}  // namespace generator
