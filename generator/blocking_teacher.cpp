// The teacher's reasons in the search for the blocking unit: the teacher's
// own class at the cell and the unit in the way of one of its conditions.
#include <algorithm>
#include <utility>

#include "generator/blocking_probe.h"
#include "generator/blocking_unit.h"
#include "generator/day_shortfall.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/moved_chain_evaluation.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/ring_free_cells.h"
#include "generator/run_state.h"
#include "generator/teacher_condition_codes.h"
#include "generator/teacher_day_distance.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_free_bands.h"
#include "generator/teacher_marks.h"
#include "generator/teacher_rings.h"
#include "generator/timetable_shape.h"
#include "generator/unit_class_queries.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/option_scope.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kDeepSearch = 5;
constexpr int kMoveCycleBits = 0x3FFF;  // word 83: the cycle of "Mover horario"


// The level the teacher's conditions are respected at: the PlacingLevel, 1
// instead of 2 for a unit other than the run's current unit.
int BlockingLevel(const Probe& p) {
  const RunState& run = Run();
  return run.placingLevel == 2 && p.start != run.currentUnit ? 1 : run.placingLevel;
}

// A same-timetable set with no free cell left: a unit of the teacher that
// widens the set's span.
int SameTimetableBlocker(const Probe& p, int teacher) {
  const int set = At(Base().teacherRingOf, teacher, model::kNoRing);
  const model::WorkingTimetable& w = model::Working();
  if (set == model::kNoRing || set >= w.ringCount || (p.mode & kBlockingRoomChange) ||
      model::IsTeacherConditionIgnored(kSameTimetableCode) != 0) {
    return 0;
  }
  const std::size_t at = static_cast<std::size_t>(set) * Cells() + p.day * Periods() + PeriodClass(p.period);
  if (Base().ringCellCounts[at] != 0 || Base().ringFreeSlots[set] >= 1) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int rule = model::TeacherRecord(teacher)[kSetRuleByte];
  const int start = services::RandomBelow(Cells());
  if (!(rule & 1)) {
    for (int i = 0; i < Cells(); ++i) {
      const int v = row[(start + i) % Cells()];
      if (v > 0 && !IsUnitKept(v)) return v;
    }
    return 0;
  }
  // Two passes in cell order from the start: the first or the last class of a shift.
  for (int pass = 0; pass < 2; ++pass) {
    const int from = pass == 0 ? start : 0;
    const int to = pass == 0 ? Cells() : start;
    for (int c = from; c < to; ++c) {
      const int v = row[c];
      if (v <= 0 || IsUnitKept(v)) continue;
      const int period = c % Periods();
      const int shift = ShiftOf(period);
      if (shift == 1 && (rule & 2)) continue;
      const std::int16_t* dayRow = row + c - period;
      bool before = false;
      bool after = false;
      for (int q = ShiftStart(shift); q <= ShiftEnd(shift); ++q) {
        before = before || (q < period && dayRow[q] > 0);
        after = after || (q > period && dayRow[q] > 0);
      }
      if (!before || !after) return v;
    }
  }
  return 0;
}

// Visits the cells of the days that pass the test, from a random day and in
// each day from a random period, until the visit returns true.
template <typename DayTest, typename Visit>
void ForEachCellFromRandom(DayTest dayTest, Visit visit) {
  const int days = model::DayCount();
  const int firstDay = services::RandomBelow(days);
  for (int i = 0; i < days; ++i) {
    const int d = (firstDay + i) % days;
    if (!dayTest(d)) continue;
    const int firstPeriod = services::RandomBelow(Periods());
    for (int j = 0; j < Periods(); ++j) {
      if (visit(d * Periods() + (firstPeriod + j) % Periods())) return;
    }
  }
}

int MainClasses(int teacher, int day, int shift) {
  return At(Base().teacherNonMeetingCounts, 16 * teacher + 2 * day + shift) & 0x7F;
}

// Minimum classes per day (MnCD): when the teacher's pending classes cannot
// bring every short day up to the minimum and the cell's day already has
// enough, a unit of the teacher from a day with more than enough that could
// move to a day short of classes, with that day suggested.
int MinimumPerDayBlocker(const Probe& p, int teacher, int subject) {
  const RunState& run = Run();
  if (!p.last || p.mode != kBlockingFullSearch || model::SubjectFlag04(subject) != 0) return 0;
  const int slot = At(Base().teacherConditionTable[kMinDaySlot], teacher);
  const int level = (slot & 0x80) ? 3 : model::Condition(model::kWordMinClassesPerDayRespect);
  int minimum = slot & 31;
  if (run.placingLevel >= level) {
    if (run.placingLevel != 2 || p.start != run.currentUnit || level != 2 || minimum <= 0) return 0;
    --minimum;
  }
  if (minimum <= 0) return 0;
  const int days = model::DayCount();
  auto classes = [&](int d) { return MainClasses(teacher, d, 0) + MainClasses(teacher, d, 1); };
  const int shortage = CountShortfall(minimum, At(Base().teacherMaxDays, teacher, days), classes).missing;
  const int k = (UnitRunFlags(p.unit) & model::kRunChainDiffers) ? 1 : p.index;
  if (shortage == 0 || TeacherPendingMainClasses(teacher) >= shortage + k || classes(p.day) < minimum) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  // A free cell on another day that is not above the minimum: its day is where the unit should go.
  int target = -1;
  ForEachCellFromRandom([&](int d) { return d != p.day && classes(d) <= minimum; }, [&](int c) {
    if (row[c] != 0) return false;
    target = c - c % Periods();
    return true;
  });
  if (target < 0) return 0;
  Run().suggestedFreeCell = target;
  int found = 0;
  ForEachCellFromRandom([&](int d) { return classes(d) > minimum || d == p.day; }, [&](int c) {
    const int unit = row[c];
    if (unit <= 0 || IsUnitKept(unit) || model::TeacherEntryWithFlag04(teacher, unit) != 0) return false;
    if (!MovedChainFindsCell(unit, target, Periods())) return false;
    found = unit;
    return true;
  });
  if (found == 0) Run().suggestedFreeCell = kNoSuggestedCell;
  return found;
}

// The teacher's weekly gap limit with the extra gaps the run allows: under
// the weak essential rule at level 2, word 14 more while fewer teachers than
// word 20 are over their limits; at level 2 with gap mode 2 one more for the
// run's unit; while a run that saves result files moves the timetable in
// cycles, the gaps the teacher had at the last count; and in the runs that
// let some teachers have one gap more, one more while fewer teachers than
// that are over their limits. Teachers whose exclusion byte (record byte
// 165) is 0 get no extra gaps.
int ExtendedGapLimit(const Probe& p, int teacher) {
  const RunState& run = Run();
  int limit = At(Base().teacherWeekGapLimit[1], teacher, kNoWeeklyLimit);
  const bool extraGaps = At(Base().teacherClassGapLimit, teacher) != 0;
  const bool oneMoreGapRun = (run.placingPhase & 1) && run.gapMode != 0 && run.weakEssentialBudget >= 1;
  if (run.placingLevel == 2 && run.gapMode == 1) {
    if (run.gapLimitTotal < model::Condition(model::kWordWeakEssentialTeachers) && extraGaps) {
      limit += model::Condition(model::kWordWeakEssentialExtraGaps);
    }
  } else if (!oneMoreGapRun) {
    if (BlockingLevel(p) == 2 && run.gapMode == 2 && extraGaps) {
      ++limit;
    } else if (run.saveMode != 0 && teacher != run.repairedTeacher &&
               (model::Condition(model::kWordMoveTimetableCycle) & kMoveCycleBits) != 0) {
      limit = std::max(limit, static_cast<int>(At(Placement().teacherGapCount, teacher)));
    }
  } else if (run.gapLimitTotal < run.weakEssentialBudget && extraGaps) {
    ++limit;
  }
  return limit;
}

// The window of cells the teacher's weekly gap limit leaves around the
// classes of the shift: kOutsideGapWindow when the cell lies beyond it.
int GapWindowBlocker(const Probe& p, int teacher) {
  const RunState& run = Run();
  if (run.searchDepth >= kDeepSearch || !run.searchClean || run.gapMode <= 0 ||
      At(Base().teacherClassGapLimit, teacher) == 1) {
    return 0;
  }
  const int limit = ExtendedGapLimit(p, teacher);
  if (At(Base().teacherWeekGapLimit[1], teacher, kNoWeeklyLimit) >= kNoWeeklyLimit) return 0;
  std::uint8_t perDay[model::kMaxDays] = {};
  std::uint8_t ranges[4 * model::kMaxDays] = {};
  int moved = 0;
  const int gaps = CountTeacherDayGaps(teacher, perDay, model::HasTeacherTwoShiftsFlag(teacher), &moved, ranges);
  const int k = (UnitRunFlags(p.unit) & model::kRunChainDiffers) ? 1 : p.index;
  int room = limit - gaps;
  const int spare = TeacherPendingAllClasses(teacher) - (moved + k);
  if (model::Condition(model::kWordStrictGaps) == 0 && spare > 0) room += spare;
  const std::int16_t* dayRow = Base().teacherScratchRow.data() + p.day * Periods();
  const bool whole = model::HasTeacherTwoShiftsFlag(teacher) != 0;
  const int shift = ShiftOf(p.period);
  const int from = whole ? 0 : ShiftStart(shift);
  const int to = whole ? Periods() - 1 : ShiftEnd(shift);
  int first = -1;
  int last = -1;
  for (int q = from; q <= to; ++q) {
    if (dayRow[q] <= 0) continue;
    if (first < 0) first = q;
    last = q;
  }
  if (first < 0) return room < 0 ? PickEdgeClassToDisplace(teacher, p.cell) : 0;
  const int lo = PreviousFreeTeacherPeriod(teacher, dayRow, first, room < 0 ? 0 : room + k, -1);
  const int hi = NextFreeTeacherPeriod(teacher, dayRow, last, room < 0 ? 0 : room + 1, -1);
  // At the window's edges a class at an edge of the teacher's shifts may make room.
  if (p.period == lo - 1 || p.period == lo || p.period == hi || p.period == hi + 1) return PickEdgeClassToDisplace(teacher, p.cell);
  return p.period < lo || p.period > hi ? kOutsideGapWindow : 0;
}

// Pairs of cell types the teacher may not both use: the teacher's first
// class in the other type of the pair.
int CellTypeBlocker(const Probe& p, int teacher) {
  if (model::IsTeacherConditionIgnored(kCellTypesCode) != 0) return 0;
  const int level = BlockingLevel(p);
  const std::uint8_t* types = model::Parameters() + model::kCellBytes1Offset;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  for (int i = 0; i < 2; ++i) {
    const int byte = model::TeacherRecord(teacher)[kCellTypePairsByte + i];
    const int a = byte & 7;
    const int b = byte >> 3 & 7;
    if (a == b || (byte >> 6 & 3) <= level) continue;
    for (const auto& [in, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!(types[p.cell] >> in & 1)) continue;
      for (int c = 0; c < Cells(); ++c) {
        if (row[c] > 0 && (types[c] >> other & 1)) return row[c];
      }
    }
  }
  return 0;
}

// The free cells of the teacher's ring ("BLiTo"): when the cell is of the
// ring's type and the chain's teachers would take the last free ones, the
// class of another teacher of the ring in such a cell.
int RingBandBlocker(const Probe& p, int teacher) {
  if (model::IsTeacherConditionIgnored(kRingCellsCode) != 0) return 0;
  const int level = BlockingLevel(p);
  const model::ConstWords entries = model::EntriesOfUnitOrBlock(p.unit, 6);
  for (int s = 0; s < model::DayTables().dayHalfCount; ++s) {
    const int required = RingFreeTeachersRequired(teacher, s, level < model::ParameterWord(2 * (kRingRespectWord + s)));
    const int type = RingCellType(teacher, s);
    if (required < 0 || !IsCellOfType(p.cell, type)) continue;
    const int day = RingCountsPerDay(teacher, s) ? p.day : -1;
    int free = 0;
    int inUnit = 0;
    ForEachRingTeacher(teacher, model::NextAccumulatedTeacher, [&](int t) {
      if (TeachesInCellType(t, type, day)) return;
      ++free;
      bool teaches = false;
      model::ForEachEntry(entries, [&](model::ConstWords, const model::UnpackedUnitEntry& x) {
        teaches = teaches || x.teacher == t;
        return !teaches;
      });
      inUnit += teaches ? 1 : 0;
    });
    if (inUnit == 0 || free >= required + inUnit) continue;
    const int from = day < 0 ? 0 : day * Periods();
    const int to = day < 0 ? Cells() : from + Periods();
    int found = 0;
    ForEachRingTeacher(teacher, model::NextAccumulatedTeacher, [&](int t) {
      const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, t);
      for (int c = from; c < to && found == 0 && t != teacher; ++c) {
        if (row[c] > 0 && IsCellOfType(c, type)) found = row[c];
      }
    });
    if (found > 0) return found;
  }
  return 0;
}

// A unit of the teacher teaching one of the entry's groups too close to the
// cell within its shift.
int GroupDistanceBlocker(const Probe& p, model::ConstWords entry, int teacher) {
  const int limits = GetDistClassesGroupSessionLimit(teacher);
  if (limits == 0 || model::IsTeacherConditionIgnored(kGroupDistanceCode) != 0) return 0;
  const std::int16_t* teacherRow = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int shift = ShiftOf(p.period);
  int found = 0;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
    if (found != 0 || g < 0 || g >= model::ElementCountOfKind(model::kGroups) || GroupFirstExtraRow(g) != 0 ||
        (model::GroupRecord(g)[kGroupConditionByte] & 0x80)) {
      return;
    }
    const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, g) + p.day * Periods();
    const std::int16_t* own = teacherRow + p.day * Periods();
    const int mine = CountTeachersSharingGroup(teacher, g, p.unit);
    for (const int step : {-1, +1}) {
      int distance = 0;
      for (int q = p.period + step; q >= ShiftStart(shift) && q <= ShiftEnd(shift) && found == 0; q += step) {
        if (row[q] < 0) {
          if (model::IsNoClassPeriod(q) && distance == 0) distance = 1;
          continue;
        }
        if (distance == 0 && IsTimeGapBetween(p.period, q)) distance = 1;
        const int v = row[q];
        if (v > 0 && own[q] == v && !model::AreUnitsInSameChain(v, p.unit) && model::GetUnitRelationKind(v, p.unit) == 0) {
          const int theirs = CountTeachersSharingGroup(teacher, g, v);
          const int limit = mine == 1 && theirs == 1 ? (limits & 15) : (limits >> 4);
          if (theirs > 0 && distance < limit) found = v;
        }
        distance = distance < 2 ? 2 : distance + 1;
        if (distance >= (limits & 15) && distance >= (limits >> 4)) break;
      }
    }
  });
  return found;
}

// A unit of the teacher at a period that may not be used with the cell's.
int TeacherSetBlocker(const Probe& p, int teacher) {
  const int options = PeriodSetOptions();
  if (!(options & (kCommonSets | kTeacherSets))) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  const int common = UnitAtSetPeriods(row, p, kNonSimultaneousClass);
  if (common > 0 || (p.mode & kBlockingRoomChange)) return common;
  const int sets = model::GetTeacherGapModeMasked(teacher);
  for (int j = 0; j < 3; ++j) {
    if (!(sets >> j & 1)) continue;
    const int set = model::kFirstTeacherSet + j;
    int found = 0;
    ForEachSetPeriod(p.period, kTeacherSetClass + j, [&](int q) {
      const int v = row[p.day * Periods() + q];
      if (found == 0 && v > 0 && !model::AreUnitsInSameChain(v, p.unit) &&
          model::IsUnitInOptionScopeOf(v, set, teacher) && model::IsUnitInOptionScopeOf(p.unit, set, teacher)) {
        found = v;
      }
    });
    if (found > 0) return found;
  }
  return 0;
}


}  // namespace

int TeacherBlocker(const Probe& p, int teacher, int subject) {
  const int v = CellOf(model::kTeachers, teacher, p.cell);
  if (v > 0) return v;
  int found = SameTimetableBlocker(p, teacher);
  if (found == 0) found = MinimumPerDayBlocker(p, teacher, subject);
  if (found == 0) found = GapWindowBlocker(p, teacher);
  return found;
}

int TeacherConditionBlocker(const Probe& p, model::ConstWords entry, int teacher) {
  int found = CellTypeBlocker(p, teacher);
  if (found == 0) found = RingBandBlocker(p, teacher);
  if (found == 0) found = GroupDistanceBlocker(p, entry, teacher);
  if (found == 0 && !EditorFlag()) found = FindDayDistanceBlocker(teacher, p.cell);
  if (found == 0) found = TeacherSetBlocker(p, teacher);
  return found;
}

}  // namespace generator
