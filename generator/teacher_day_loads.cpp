/*
 * Works out, from a teacher's load conditions, which cells of the week a chain of units cannot
 * take, and writes the result into the evaluation's cell codes. Minima are tested by need: when
 * the classes left without the chain can no longer cover what is missing, the cells that would not
 * help are marked. Maxima and kept free shifts are tested on one day, by adding the chain to what
 * already stands there. TestTeacherLoadsBeforeGaps belongs before TestTeacherMinima, because the
 * minimum per day reads the day codes obtained there. The minima can also refuse the unit
 * altogether, which ends their tests early.
 */
#include "generator/teacher_day_loads.h"

#include <algorithm>
#include <cstring>

#include "generator/engine_tables.h"
#include "generator/level_rule.h"
#include "generator/record_layout.h"
#include "generator/run_state.h"
#include "generator/day_shortfall.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_conditions.h"
#include "generator/teacher_day_distance.h"
#include "generator/teacher_ring_totals.h"
#include "generator/teacher_days.h"
#include "generator/teacher_preferences.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "services/byte_fields.h"

namespace generator {
namespace {

constexpr int kShiftDaysCode = 'E';
constexpr int kOccupiedShiftsCode = 'I';
// TestShiftMinima adds the shift number to this letter, so the morning is looked up as 'd' and the
// afternoon as 'e'.
constexpr int kMinMorningCode = 'd';
constexpr int kShiftMinimaByte = 164;  // low nibble MnCM, high nibble MnCT
constexpr int kShiftDaysByte = 208;    // bits 0-2 mornings, 4-6 afternoons, bit 7 always
constexpr int kMinimaAlwaysByte = 210;  // bits 4-7: MnG1..MnG4 always
// Bits 8, 10, 12 and 14 say, for MnG1 to MnG4 in turn, whether complementary classes count too.
constexpr int kMnGComplementaryWord = 154;
// Bits 0-1 give how far the condition is respected; bit 8 makes all classes count instead of the
// main ones.
constexpr int kShiftDaysWord = 155;
constexpr int kRemovalPermissionWord = 136;  // 136 + kind
constexpr int kCellBandOffset = 8810;  // ParameterBlock: per cell, bits 4-7 the MnG sets
// Bits of the teacher's warnings that stop a minima test from refusing the unit. Bits 1 and 2,
// read by shift number in TestShiftMinima, do the same for the morning and afternoon minima.
constexpr int kNoRefusalMnCD = 0x01;
constexpr int kNoRefusalOccupied = 0x08;
constexpr std::uint8_t kCodeFreeEdge = 0x04;
constexpr std::uint8_t kCodeFreeShift = 0x08;

// Each teacher has 16 bytes: two per day, then bytes 14 and 15 with the week's free shifts.
// Teacher 3, day 2, shift 1 is byte 48 + 4 + 1 = 53. Bit 7 is not part of the count and must be
// masked off.
int HalfCount(int table, int teacher, int day, int shift) {
  return At(Base().teacherHalfDayCounts[table], 16 * teacher + 2 * day + shift) & 0x7F;
}
int LimitedCount(int teacher, int day, int shift) { return At(Base().teacherLimitedCounts, 16 * teacher + 2 * day + shift); }
int Shifts() { return model::DayTables().dayHalfCount; }

// Maxima pass a loosen of 1 and minima -1, so relaxing always eases the condition. Callers skip
// their test when the result is negative.
int DayLoadLimitAt(const Evaluation& e, int word, bool always, int limit, int loosen) {
  return generator::LimitAt(e.level, word, always, limit, loosen);
}

// The maxima pass code 0 with the teacher; the other tests pass a ready code and no teacher.
void MarkShift(Evaluation& e, int day, int shift, std::uint8_t code, int teacher = -1) {
  MarkPeriods(e, day, ShiftStart(shift), ShiftEnd(shift), code, teacher);
}

void MarkWholeDay(Evaluation& e, int day, std::uint8_t code, int teacher = -1) {
  MarkPeriods(e, day, 0, model::PeriodsPerDay() - 1, code, teacher);
}

// Maximum modules per day in modes 0 and 1: the chain's classes (all of
// them, or those without flag 0x80) on a module day at its limit.
void TestModulesPerDay(Evaluation& e, const Evaluation::ChainTeacher& t) {
  const std::uint8_t* record = model::TeacherRecord(t.teacher);
  const int mode = record[kModuleModeByte] & 3;
  // A maximum of at least the periods of a day can never be exceeded, so it counts as not asked.
  if (record[kMaxModulesByte] >= model::PeriodsPerDay() || mode > 1 || model::IsTeacherConditionIgnored(kModulesCode)) return;
  const std::uint8_t* modules = Base().teacherModuleDayCounts.data() + 8 * t.teacher;
  // Byte 7, after the seven possible days, holds the teacher's maximum. With a limit of 3 and 2
  // modules on the day, a chain of 1 still fits and a chain of 2 marks the day.
  const int limit = DayLoadLimitAt(e, model::Condition(model::kWordMaxModulesPerDayRespect), false, modules[7], 1);
  const int count = mode == 0 ? t.all : t.counted;
  if (limit < 0 || count == 0) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    if ((record[kModuleDaysByte] >> d & 1) && limit < modules[d] + count) MarkWholeDay(e, d, 0, t.teacher);
  }
}

// True when the chain laid out from the cell touches a cell of the mask bit.
bool ChainTouches(const Evaluation& e, int day, int period, int bit) {
  const int dayStart = day * model::PeriodsPerDay();
  // Follows the chain as it would be laid: each further unit goes to the next period free for it.
  // A negative period means the rest has no place that day, and the walk ends.
  for (int k = 0; k < e.chainLength && period >= 0; ++k) {
    if (model::Parameters()[kCellBandOffset + dayStart + period] & bit) return true;
    if (k + 1 < e.chainLength) period = model::FindNextFreePeriod(period, day, 1, e.chain[k + 1]);
  }
  return false;
}

// Global minima MnG1..MnG4: with too few classes left to reach a minimum,
// the chain must touch the set's cells.
void TestGlobalMinima(Evaluation& e, const Evaluation::ChainTeacher& t) {
  const std::uint8_t* record = model::TeacherRecord(t.teacher);
  for (int k = 0; k < 4; ++k) {
    const bool withComplementary = Word(kMnGComplementaryWord) >> (8 + 2 * k) & 1;
    const int minimum = TeacherConditionAt(kMnGSlot + k, t.teacher);
    // A chain without main classes cannot help a minimum that counts only main classes.
    if (minimum <= 0 || (t.main == 0 && !withComplementary)) continue;
    const int min = DayLoadLimitAt(e, Word(kMnGWord + k), record[kMinimaAlwaysByte] >> (4 + k) & 1, minimum, -1);
    const int pending = TeacherUnplacedClasses(t.teacher, withComplementary);
    const int chain = withComplementary ? t.all : t.main;
    const int need = min - At(Base().teacherCellBandCountsB, 4 * t.teacher + k);
    // Pending classes include the chain's own, so this asks whether the others suffice without it.
    // With 2 needed and a chain of 1, 3 pending classes leave the chain free, while 2 oblige it to
    // touch the set.
    if (min < 0 || need <= 0 || pending >= need + chain) continue;
    const int periods = model::PeriodsPerDay();
    for (int d = 0; d < model::DayCount(); ++d) {
      for (int p = 0; p < periods; ++p) {
        if (!ChainTouches(e, d, p, 0x10 << k)) Mark(e, d * periods + p, kCodeImpossible);
      }
    }
  }
}

// Overwrites the codes earlier tests left in the week. Both callers return false right after, so
// no later minima test runs on the refused unit.
void FillImpossible(Evaluation& e) {
  std::memset(e.codes, kCodeImpossible, static_cast<std::size_t>(model::Working().cellsPerWeek));
  e.refused = true;
}

bool MayRefuseUnit() { return Run().refusalAllowed; }
int RefusalBits(int teacher) { return At(Base().teacherWarnings, teacher); }

// Minimum classes per day (MnCD) and the shifts the teacher must occupy.
bool TestMinimumPerDay(Evaluation& e, const Evaluation::ChainTeacher& t) {
  // Bits 0-4 hold the minimum; bit 7 replaces the general respect word by 3. A slot of 0x85 thus
  // asks for 5 classes under word 3.
  const int slot = TeacherConditionAt(kMinDaySlot, t.teacher);
  const int word = (slot & 0x80) ? 3 : model::Condition(model::kWordMinClassesPerDayRespect);
  const int min = DayLoadLimitAt(e, word, false, slot & 31, -1);
  const int days = model::DayCount();
  const int daysOff = At(Base().teacherMaxDays, t.teacher, days);
  // A chain without main classes is measured on all the teacher's classes. If 3 are missing and 3
  // or fewer are pending, the days already at the minimum are marked; with 4 pending nothing
  // happens. This branch never refuses the unit.
  if (t.main == 0) {
    if (min <= 0 || e.selection) return true;
    auto count = [&](int d) { return HalfCount(0, t.teacher, d, 0) + HalfCount(0, t.teacher, d, 1); };
    const Shortfall s = CountShortfall(min, daysOff, count);
    if (s.missing > 0 && TeacherPendingAllClasses(t.teacher) <= s.missing) {
      for (int d = 0; d < days; ++d) {
        if (count(d) >= min) MarkWholeDay(e, d, SoftCode(e));
      }
    }
    return true;
  }
  const std::uint8_t* record = model::TeacherRecord(t.teacher);
  const bool occupied = (record[kOccupiedDaysByte] & 0x80) && !model::IsTeacherConditionIgnored(kOccupiedShiftsCode);
  if (min <= 0 && !occupied) return true;
  auto count = [&](int d) { return TeacherShiftMainClasses(t.teacher, d, 0) + TeacherShiftMainClasses(t.teacher, d, 1); };
  const Shortfall s = min > 0 ? CountShortfall(min, daysOff, count) : Shortfall{};
  bool shortDayOpen = false;
  int demand = 0;
  for (int d = 0; d < days; ++d) {
    const bool isShort = s.shortDays >> d & 1;
    if (isShort) shortDayOpen = shortDayOpen || e.dayCodes[d] < kCodeImpossible;
    // What a short day lacks is already in s.missing, so demand for occupied shifts is gathered on
    // the other days only.
    if (!occupied || isShort) continue;
    if (Shifts() == 2 && count(d) == 0 && (record[kOccupiedDaysByte] >> d & 1)) ++demand;
    for (int h = 0; h < Shifts(); ++h) {
      if (TeacherShiftMainClasses(t.teacher, d, h) == 0 && (record[kOccupiedMorningsByte + h] >> d & 1)) ++demand;
    }
  }
  // With 2 classes missing, a demand of 1 and a chain of 1, 4 pending main classes are enough to
  // leave the chain free; 3 are not.
  if ((s.missing <= 0 && demand <= 0) || TeacherPendingMainClasses(t.teacher) >= s.missing + demand + t.main) return true;
  std::uint8_t code = (e.options & kOptionSoft) && s.missing >= 1 ? kCodeSoft : kCodeImpossible;
  // Some short day can still take the chain, so the days that would not help are closed outright
  // even when the soft option is on.
  if (shortDayOpen) code = kCodeImpossible;
  for (int d = 0; d < days; ++d) {
    if (s.missing > 0 && count(d) >= min) MarkWholeDay(e, d, code);
    if (demand <= 0) continue;
    for (int h = 0; h < Shifts(); ++h) {
      const bool own = record[kOccupiedMorningsByte + h] >> d & 1;
      const bool day = record[kOccupiedDaysByte] >> d & 1;
      // A shift stays open only if it has no main classes and the teacher must occupy it or its
      // day.
      if (TeacherShiftMainClasses(t.teacher, d, h) > 0 || (!own && !day)) MarkShift(e, d, h, code);
    }
  }
  // Refusal is considered only when the chain holds the teacher's last pending main classes, since
  // later units could otherwise still mend the shortfall.
  if (!MayRefuseUnit() || t.main != TeacherPendingMainClasses(t.teacher) || e.selection) return true;
  const int bits = RefusalBits(t.teacher);
  // The chain stands on a single day, so it cannot fill several short days, nor a gap larger than
  // its own main classes.
  if ((!(bits & kNoRefusalMnCD) && (s.days > 1 || t.main < s.missing)) || (demand > 0 && !(bits & kNoRefusalOccupied))) {
    FillImpossible(e);
    return false;
  }
  return true;
}

// Days with classes per shift: too few classes left to open the mornings or
// afternoons the teacher must have.
void TestShiftDays(Evaluation& e, const Evaluation::ChainTeacher& t) {
  if (model::IsTeacherConditionIgnored(kShiftDaysCode)) return;
  const int byte = model::TeacherRecord(t.teacher)[kShiftDaysByte];
  // A byte of 0x23 asks for 3 mornings and 2 afternoons; afternoons are dropped when the day has
  // one shift.
  int required[2] = {byte & 7, Shifts() == 2 ? byte >> 4 & 7 : 0};
  const int word = Word(kShiftDaysWord);
  const bool all = word & 0x100;
  if ((required[0] == 0 && required[1] == 0) || (t.main == 0 && !all)) return;
  const bool always = byte & 0x80;
  if (!always) {
    const Respect r = RespectAt(e.level, word & 3);
    if (r == Respect::kNone) return;
    if (r == Respect::kRelaxed) {
      for (int& n : required) n = n > 0 ? n - 1 : 0;
    }
  }
  const int days = model::DayCount();
  auto count = [&](int d, int h) { return all ? HalfCount(0, t.teacher, d, h) : TeacherShiftMainClasses(t.teacher, d, h); };
  const int left[2] = {required[0] - CountDaysWithHalfOccupied(t.teacher, 0), required[1] - CountDaysWithHalfOccupied(t.teacher, 1)};
  // Each shift is cut at 0 so that a surplus in one does not hide a lack in the other: 2 mornings
  // lacking and 1 afternoon too many give 2, not 1.
  const int shortfall = std::max(left[0], 0) + std::max(left[1], 0);
  const int pending = TeacherUnplacedClasses(t.teacher, all);
  if (shortfall <= 0 || pending >= shortfall + (all ? t.all : t.main)) return;
  for (int d = 0; d < days; ++d) {
    for (int h = 0; h < Shifts(); ++h) {
      // Only an empty shift of a kind still lacking opens a new one, so all others are closed.
      if (left[h] < 1 || count(d, h) > 0) MarkShift(e, d, h, kCodeImpossible);
    }
  }
}

// Minimum classes in the morning (MnCM) and in the afternoon (MnCT).
bool TestShiftMinima(Evaluation& e, const Evaluation::ChainTeacher& t) {
  const int byte = model::TeacherRecord(t.teacher)[kShiftMinimaByte];
  if (Shifts() != 2 || byte == 0) return true;
  const int days = model::DayCount();
  bool forced[2] = {false, false};
  for (int h = 0; h < 2; ++h) {
    const bool all = model::ShiftMinimumCountsComplementary(h);
    if (model::IsTeacherConditionIgnored(kMinMorningCode + h) || (t.main == 0 && !all)) continue;
    const int word = model::Condition(h == 0 ? model::kWordMinMorningClassesRespect : model::kWordMinAfternoonClassesRespect);
    const int min = DayLoadLimitAt(e, word, false, h == 0 ? byte & 15 : byte >> 4, -1);
    if (min <= 0) continue;
    const int freeLeft = At(Base().teacherHalfDayCounts[0], 16 * t.teacher + 14 + h);
    const int keptFree = At(Base().teacherHalfDayLimits[0], 2 * t.teacher + h);
    // The days on which this shift may have classes. With 5 days, 2 afternoons to keep free and 3
    // still free, at most 5 - 2 = 3 remain, or fewer if the teacher's day limit is lower.
    const int daysOff = std::min(At(Base().teacherMaxDays, t.teacher, days), days - std::min(keptFree, freeLeft));
    auto count = [&](int d) { return all ? HalfCount(0, t.teacher, d, h) : TeacherShiftMainClasses(t.teacher, d, h); };
    const Shortfall s = CountShortfall(min, daysOff, count);
    const int pending = TeacherUnplacedClasses(t.teacher, all);
    const int chain = all ? t.all : t.main;
    if (s.missing <= 0 || pending >= s.missing + chain) continue;
    forced[h] = true;
    for (int d = 0; d < days; ++d) {
      if (count(d) >= min) MarkShift(e, d, h, kCodeImpossible);
    }
    if (MayRefuseUnit() && !e.selection && !(RefusalBits(t.teacher) >> (1 + h) & 1) && chain == pending &&
        (s.days > 1 || chain < s.missing)) {
      FillImpossible(e);
      return false;
    }
  }
  // Needs both flags, so it runs after both shifts are tested. A forced shift closes the other
  // one; when both are forced, only a shift under word 3 does, as otherwise each would shut the
  // other.
  for (int h = 0; h < 2; ++h) {
    const int word = model::Condition(h == 0 ? model::kWordMinMorningClassesRespect : model::kWordMinAfternoonClassesRespect);
    if (!forced[h] || (forced[1 - h] && word != 3)) continue;
    for (int d = 0; d < days; ++d) MarkShift(e, d, 1 - h, kCodeImpossible);
  }
  return true;
}

// Maximum classes per day (MxCD) and per shift (MxCM, MxCT) on the day.
void TestDayMaxima(Evaluation& e, const Evaluation::ChainTeacher& t, int day) {
  if (t.counted <= 0) return;
  const int slot = TeacherConditionAt(kMaxDaySlot, t.teacher);
  const int word = (slot & 0x80) ? 4 : model::Condition(model::kWordMaxClassesPerDayRespect);
  const bool placingTwo = Run().placingLevel == 2 && word == 2;
  if (e.level < word || placingTwo) {
    const bool looser = (e.level == 2 && word == 3) || placingTwo;
    // With a maximum of 5 loosened to 6, a day of 5 classes accepts a chain of 1 but not of 2.
    const int limit = (slot & 0x7F) + (looser ? 1 : 0);
    if (limit < LimitedCount(t.teacher, day, 0) + LimitedCount(t.teacher, day, 1) + t.counted) {
      MarkWholeDay(e, day, 0, t.teacher);
    }
  }
  if (Shifts() != 2) return;
  for (int h = 0; h < 2; ++h) {
    const int w = model::Condition(h == 0 ? model::kWordMaxMorningClassesRespect : model::kWordMaxAfternoonClassesRespect);
    const int limit = DayLoadLimitAt(e, w, false, TeacherConditionAt(kMaxMorningSlot + h, t.teacher), 1);
    if (limit >= 0 && limit < LimitedCount(t.teacher, day, h) + t.counted) MarkShift(e, day, h, 0, t.teacher);
  }
}

// Three bits per kind, starting at bit 4: kind 3 is read from bits 10-12. The kind must be 1 to 9.
int OwnKindLimit(int teacher, int kind) {
  const std::uint32_t own = services::ReadU32(model::TeacherRecord(teacher) + kOwnAllowancesWord);
  return own >> (4 + 3 * (kind - 1)) & 7;
}

// The preference kinds 1..9 of the teacher that may be given up now: the
// kind being relaxed and the kinds the removal permissions allow (bit i).
int RemovableKinds(const Evaluation& e, int teacher) {
  const RunState& run = Run();
  const bool relaxing = run.relaxedKind != 0 && run.relaxCredit > 0;
  const bool permitting = (model::Condition(model::kWordPerKindRemovalAllowances) & 0x7FC) != 0;
  if (!relaxing && !permitting) return 0;
  const std::uint8_t* counts = EvaluationPreferenceCounts(teacher);
  const bool ownOff = model::IsTeacherConditionIgnored(kMaxPreferencesCode) != 0;
  int kinds = 0;
  if (relaxing) {
    // Only the lowest kind set in relaxedKind is considered; i ends at 10 when none is set.
    int i = 1;
    while (i <= 9 && !(run.relaxedKind >> i & 1)) ++i;
    if (i <= 9 && counts[i] < GetOptionLevel(i) && counts[5] < run.maxPreferencesToRemove &&
        (ownOff || counts[i] < OwnKindLimit(teacher, i))) {
      kinds |= 1 << i;
    }
  }
  if (permitting) {
    for (int i = 1; i <= 9; ++i) {
      const int word = Word(kRemovalPermissionWord + i);
      // The low three bits of the word cap how many preferences of the kind may be given up, on
      // top of the teacher's own limit unless that is ignored.
      if ((ownOff || counts[i] < OwnKindLimit(teacher, i)) && counts[i] < (word & 7) && PermissionAllows(word, run.placingLevel, e.level)) {
        kinds |= 1 << i;
      }
    }
  }
  return kinds;
}

// The free shifts (code 8) and the free first or last periods (code 4) the
// teacher keeps on the day and may not give up.
void TestKeptFreeShifts(Evaluation& e, const Evaluation::ChainTeacher& t, int day) {
  const model::BaseTables& b = Base();
  const int periods = model::PeriodsPerDay();
  int removable = -1;  // counted on first need
  auto mayGiveUp = [&](int kind) {
    if (removable < 0) removable = RemovableKinds(e, t.teacher);
    return (removable >> kind & 1) != 0;
  };
  // Table 0 counts whole shifts; tables 1 and 2 count the edge periods of the first and second
  // shift, with h choosing first or last ones.
  for (int j = 0; j < 3; ++j) {
    if (j > 0 && j > Shifts()) break;
    const std::uint8_t* counts = b.teacherHalfDayCounts[j].data() + 16 * t.teacher;
    for (int h = 0; h < 2; ++h) {
      if (j == 0 && h >= Shifts()) continue;
      if ((counts[2 * day + h] & 0x7F) != 0) continue;
      // Taking the place would break a kept free one once no more are free than the teacher must
      // keep. The kinds go in threes per table: 2 and 3 for shifts, 5 and 6, then 8 and 9 for
      // edges.
      const bool keepFree = counts[14 + h] <= At(b.teacherHalfDayLimits[j], 2 * t.teacher + h) && !mayGiveUp(2 + 3 * j + h);
      // The other half already has classes, so filling this one would complete the pair, and the
      // limit of complete ones is already reached.
      const bool keepIncomplete = (counts[2 * day + 1 - h] & 0x7F) != 0 &&
                                  At(b.teacherWholeDayLimit[j], t.teacher) <= At(b.teacherFullHalfDays[j], t.teacher) &&
                                  !mayGiveUp(1 + 3 * j);
      if (!keepFree && !keepIncomplete) continue;
      if (j == 0) {
        MarkShift(e, day, h, kCodeFreeShift);
        continue;
      }
      const int shift = j - 1;
      for (int p = ShiftStart(shift); p <= ShiftEnd(shift); ++p) {
        if (model::DayTables().periodBandClass[p] != h + 1) continue;
        Mark(e, day * periods + p, kCodeFreeEdge);
        if (h != 1) continue;
        // A chain begun earlier can reach a last period with a later unit, so the starts that
        // bring unit k there are marked too.
        for (int k = 1; k < e.chainLength; ++k) {
          const int start = ChainStartPeriod(e, k, day, p);
          if (start >= 0) Mark(e, day * periods + start, kCodeFreeEdge);
        }
      }
    }
  }
}

}  // namespace

// The day codes are computed only when the teacher has fewer class days than the week; just the
// given cell receives its day's code here, and TestMinimumPerDay later reads them all.
void TestTeacherLoadsBeforeGaps(Evaluation& e, const Evaluation::ChainTeacher& t, int cell) {
  if (At(Base().teacherMaxDays, t.teacher, model::DayCount()) < model::DayCount()) {
    TeacherClassDayCodes(t.teacher, e.dayCodes.data(), e.level);
    Mark(e, cell, e.dayCodes[cell / model::PeriodsPerDay()]);
  }
  TeacherDayDistanceCodes(e, t.teacher);
  TestModulesPerDay(e, t);
  TestGlobalMinima(e, t);
}

// Returns false as soon as a minimum refuses the unit; the whole week is then impossible and the
// caller need not test further minima.
bool TestTeacherMinima(Evaluation& e, const Evaluation::ChainTeacher& t) {
  if (!TestMinimumPerDay(e, t)) return false;
  TestShiftDays(e, t);
  return TestShiftMinima(e, t);
}

void TestTeacherDay(Evaluation& e, const Evaluation::ChainTeacher& t, int day) {
  TestDayMaxima(e, t, day);
  TestKeptFreeShifts(e, t, day);
  TestRingTotals(e, t, day);
}

}  // namespace generator
