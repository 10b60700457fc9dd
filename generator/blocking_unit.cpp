#include "generator/blocking_unit.h"

#include <cstdlib>

#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/linked_groups.h"
#include "generator/linked_units.h"
#include "generator/multiple_groups.h"
#include "generator/period_sets.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
#include "generator/teacher_day_gaps.h"
#include "generator/teacher_free_bands.h"
#include "generator/teacher_marks.h"
#include "generator/unit_class_queries.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/working/option_scope.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kDistanceRelation = 0x8000;  // relation word bit 15
constexpr int kRelationDistanceRule = 0x20;  // UnitRunFlags: the distance of the unit's relations applies
constexpr int kLinkWord = 157;             // bits 8 and 10: a distance of 0 becomes 1
constexpr int kSameTimetableCode = 74;
constexpr int kCellTypesCode = 70;
constexpr int kGroupDistanceCode = 112;
constexpr int kPeriodClassOffset = 584;    // ModelHeader byte per period
constexpr int kSetRuleByte = 155;          // teacher record: bit 0 span growth, bit 1 whole day
constexpr int kCellTypePairsByte = 192;    // teacher record: 192, 193
constexpr int kRelatedGroupsByte = 152;    // group record: four groups + 1
constexpr int kGroupConditionByte = 145;   // group record: bit 7, no distance test with the group
constexpr int kMeetingMaximumByte = model::kEngineOptionsOffset;
constexpr int kNoWeeklyLimit = 252;
constexpr int kDeepSearch = 5;             // search depth from which the costly tests are left out

// The unit of the chain being tested at its cell.
struct Probe {
  int unit;
  int index;  // its place in the chain
  int cell;
  int day;
  int period;
  int mode;
  int start;  // the unit the search was asked for
};

int Cells() { return model::Working().cellsPerWeek; }
int Periods() { return model::PeriodsPerDay(); }
bool EditorFlag() { return model::CurrentRunOptions().editorFlag; }
int PeriodClass(int period) { return model::Model().header[kPeriodClassOffset + period]; }

// The first unit of the row at a period of the set class in the probe's day.
int UnitAtSetPeriods(const std::int16_t* row, const Probe& p, int setClass) {
  int found = 0;
  ForEachSetPeriod(p.period, setClass, [&](int q) {
    const int v = row[p.day * Periods() + q];
    if (found == 0 && v > 0) found = v;
  });
  return found;
}

// A distance of 0 between related units counts as 1 when word 157 says so.
bool DistanceLoosened(const Probe& p) {
  const int word = model::ParameterWord(2 * kLinkWord);
  if (!(word & 0x500)) return false;
  const RunState& run = Run();
  if (run.placingLevel == 2 && !run.levelTwoSwitch && ((word & 0x100) || p.start == run.currentUnit)) return true;
  return CountLinkedUnitsOnOtherDays() < run.linkLimit;
}

// A related unit on the same day, or beyond the distance its relation allows.
int RelatedBlocker(const Probe& p) {
  const model::ConstWords words = model::GetUnitRelationWords(p.unit);
  const int count = model::CountUnitRelations(p.unit);
  const int first = model::WordAt(model::UnitRelationRecordAt(p.unit), 0);
  for (int i = 0; i < count; ++i) {
    const int w = model::WordAt(words, 1 + i);
    const int related = w & 0x7FFF;
    const int cell = UnitCell(related);
    if (cell >= Cells()) continue;
    const int day = cell / Periods();
    if (!(w & kDistanceRelation)) {
      if (day == p.day) return related;
      continue;
    }
    int distance = (UnitRunFlags(p.unit) & kRelationDistanceRule) ? (first >> 12 & 3) : -1;
    if (distance == 0 && DistanceLoosened(p)) distance = 1;
    if (distance >= 0 && distance < 2 && !EditorFlag() && std::abs(day - p.day) > distance) return related;
  }
  return 0;
}

// Room-change mode: the entry gives up its room instead of naming the unit there.
void GiveUpRoom(const Probe& p, model::Words entry, int room) {
  model::SetWordAt(entry, 0, model::WordAt(entry, 0) & 0xFF00);
  const int own = UnitCell(p.unit);
  if (own < Cells() && CellOf(model::kRooms, room, own) == p.unit) CellOf(model::kRooms, room, own) = 0;
}

// The unit in the entry's room at the cell, or at a period that may not be
// used with it (0 when the room gave way in room-change mode).
int RoomBlocker(const Probe& p, model::Words entry, int entryRoom) {
  if (RoomFirstExtraRow(entryRoom) != 0) return 0;
  int room = entryRoom;
  if (RingNext(room) != room) room = ChooseRoomInRing(room, p.cell, CountUnitRoomsInRing(room, p.unit), false);
  const bool linked = AssociatedMultipleRoom(entryRoom) > 0;
  const bool mayChange = (p.mode & kBlockingRoomChange) && Run().roomChange &&
                         !(model::WordAt(entry, 1) & model::kEntryRoomFixed) && !linked;
  const std::int16_t* row = model::GetElementTimetableRow(model::kRooms, room);
  int v = row[p.cell];
  if (v < 1 && (PeriodSetOptions() & kCommonSets)) {
    const int other = UnitAtSetPeriods(row, p, kNonSimultaneousClass);
    if (other > 0) v = other;
  }
  if (v > 0 || (v < 0 && !linked)) {
    if (mayChange) {
      GiveUpRoom(p, entry, room);
      return 0;
    }
  }
  return v > 0 ? v : 0;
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

// The teacher's weekly gap limit with the extra gaps the run allows.
int ExtendedGapLimit(int teacher) {
  const RunState& run = Run();
  int limit = At(Base().teacherWeekGapLimit[1], teacher, kNoWeeklyLimit);
  const int marker = At(run.teacherDailyMarker, teacher);
  if (run.placingLevel == 2 && run.gapMode == 1) {
    if (run.extraGapsGiven < model::Condition(model::kWordWeakEssentialTeachers) && marker != 0) {
      limit += model::Condition(model::kWordWeakEssentialExtraGaps);
    }
  } else if (run.placingLevel == 2 && run.gapMode == 2 && marker != 0) {
    ++limit;
  }
  return limit;
}

// The window of cells the teacher's weekly gap limit leaves around the
// classes of the shift: kOutsideGapWindow when the cell lies beyond it.
int GapWindowBlocker(const Probe& p, int teacher) {
  const RunState& run = Run();
  if (run.searchDepth >= kDeepSearch || !run.searchSwitch || run.gapMode <= 0 ||
      At(Base().teacherClassGapLimit, teacher) == 1) {
    return 0;
  }
  const int limit = ExtendedGapLimit(teacher);
  if (At(Base().teacherWeekGapLimit[1], teacher, kNoWeeklyLimit) >= kNoWeeklyLimit) return 0;
  std::uint8_t perDay[model::kMaxDays] = {};
  std::uint8_t ranges[4 * model::kMaxDays] = {};
  int moved = 0;
  const int gaps = CountTeacherDayGaps(teacher, perDay, model::HasTeacherTwoShiftsFlag(teacher), &moved, ranges);
  const int k = (UnitRunFlags(p.unit) & model::kRunChainDiffers) ? 1 : p.index;
  int room = limit - gaps;
  const int spare = At(Base().unplacedChainCounts[0], teacher) - (moved + k);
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
  if (first < 0) return 0;
  const int lo = PreviousFreeTeacherPeriod(teacher, dayRow, first, room < 0 ? 0 : room + k, -1);
  const int hi = NextFreeTeacherPeriod(teacher, dayRow, last, room < 0 ? 0 : room + 1, -1);
  const bool edge = p.period == lo - 1 || p.period == lo || p.period == hi || p.period == hi + 1;
  if (!edge && (p.period < lo || p.period > hi)) return kOutsideGapWindow;
  return 0;
}

// Pairs of cell types the teacher may not both use: the teacher's first
// class in the other type of the pair.
int CellTypeBlocker(const Probe& p, int teacher) {
  if (model::IsTeacherConditionIgnored(kCellTypesCode) != 0) return 0;
  const RunState& run = Run();
  const int level = run.placingLevel == 2 && p.start != run.currentUnit ? 1 : run.placingLevel;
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
        const int early = step < 0 ? q : p.period;
        const int late = step < 0 ? p.period : q;
        if (distance == 0 && model::PeriodEndMinute(early) + 10 < model::PeriodStartMinute(late)) distance = 1;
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

int OrdinaryGroupBlocker(const Probe& p, int group) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  if (row[p.cell] > 0) return row[p.cell];
  const int options = PeriodSetOptions();
  if (!(options & (kGroupSets | kCommonSets))) return 0;
  const int common = UnitAtSetPeriods(row, p, kNonSimultaneousClass);
  if (common > 0 || (p.mode & kBlockingRoomChange)) return common;
  const int sets = model::GetGroupGapModeMasked(group);
  for (int j = 0; j < 3; ++j) {
    const int v = (sets >> j & 1) ? UnitAtSetPeriods(row, p, kGroupSetClass + j) : 0;
    if (v > 0) return v;
  }
  return 0;
}

// A unit of a group related to the group at the cell, or at a period that
// may not be used with it.
int RelatedGroupBlocker(const Probe& p, int group) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  for (int i = 0; i < 4; ++i) {
    const int related = model::GroupRecord(group)[kRelatedGroupsByte + i] - 1;
    if (related < 0 || related >= groups) continue;
    const int first = GroupFirstExtraRow(related);
    const int rows = first == 0 ? 1 : GroupExtraRows(related);
    for (int r = 0; r < rows; ++r) {
      const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, first == 0 ? related : first + r);
      if (row[p.cell] > 0) return row[p.cell];
      if (PeriodSetOptions() & kCommonSets) {
        const int v = UnitAtSetPeriods(row, p, kNonSimultaneousClass);
        if (v > 0) return v;
      }
    }
  }
  return 0;
}

int GroupBlocker(const Probe& p, int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return 0;
  const int rows = CountGroupUseInUnit(group, p.unit);
  int v = 0;
  if (GroupFirstExtraRow(group) == 0) {
    v = OrdinaryGroupBlocker(p, group);
  } else {
    v = FindMultipleGroupBlocker(group, p.cell, rows, (p.mode & kBlockingRoomChange) != 0);
  }
  if (v > 0) return v;
  if (!(p.mode & kBlockingRoomChange) && FirstLinkedGroup(group) != model::kNoPartner) {
    v = PickUnitToFreeLinkedGroups(group, p.cell, rows);
    if (v > 0) return v;
  }
  return RelatedGroupBlocker(p, group);
}

int TeacherBlocker(const Probe& p, model::ConstWords entry, int teacher) {
  const int v = CellOf(model::kTeachers, teacher, p.cell);
  if (v > 0) return v;
  for (const int found : {SameTimetableBlocker(p, teacher), GapWindowBlocker(p, teacher)}) {
    if (found != 0) return found;
  }
  for (const int found : {CellTypeBlocker(p, teacher), GroupDistanceBlocker(p, entry, teacher), TeacherSetBlocker(p, teacher)}) {
    if (found != 0) return found;
  }
  return 0;
}

int EntryBlocker(const Probe& p, model::Words entry, const model::UnpackedUnitEntry& x) {
  if (x.room > 0 && x.room < model::ElementCountOfKind(model::kRooms)) {
    const int v = RoomBlocker(p, entry, x.room);
    if (v > 0) return v;
  }
  if (x.teacher > 0 && x.teacher < model::ElementCountOfKind(model::kTeachers)) {
    const int v = TeacherBlocker(p, entry, x.teacher);
    if (v != 0) return v;
  }
  int found = 0;
  model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
    if (found == 0) found = GroupBlocker(p, g);
  });
  return found;
}

// The meeting load of the cell passed: a meeting unit placed there (or at a
// period that may not be used with it), from a random unit on.
int MeetingBlocker(const Probe& p) {
  const model::PlacementTables& t = Placement();
  const int load = At(t.unitMeetingEntries, p.unit);
  if (model::Model().header[kMeetingMaximumByte] == 0 || t.cellMeetingLoad.empty() || load <= 0) return 0;
  const int units = model::Working().units;
  auto pick = [&](int cellA, int cellB) {
    const int start = services::RandomBelow(units) + 1;
    for (int i = 0; i < units; ++i) {
      const int u = (start - 1 + i) % units + 1;
      const int c = UnitCell(u);
      if (At(t.unitMeetingEntries, u) > 0 && !IsUnitKept(u) && (c == cellA || c == cellB)) return u;
    }
    return 0;
  };
  const int maximum = t.cellMeetingSlack[p.cell];
  if (maximum < t.cellMeetingLoad[p.cell] + load) {
    const int u = pick(p.cell, p.cell);
    if (u > 0) return u;
  }
  int found = 0;
  ForEachSetPeriod(p.period, kNonSimultaneousClass, [&](int q) {
    const int other = p.day * Periods() + q;
    if (found == 0 && maximum < t.cellMeetingLoad[p.cell] + load + t.cellMeetingLoad[other]) found = pick(p.cell, other);
  });
  return found;
}

}  // namespace

int FindBlockingUnit(int unit, int cell, int mode) {
  Run().suggestedFreeCell = kNoSuggestedCell;
  if (!model::IsValidUnit(unit) || cell < 0 || cell >= Cells()) return kNoBlockingUnit;
  Probe p{unit, 0, cell, cell / Periods(), cell % Periods(), mode, unit};
  for (; p.index < model::kMaxChainUnits; ++p.index) {
    int found = RelatedBlocker(p);
    if (found > 0) return found;
    const model::Words entries = model::EntriesOfUnitOrBlock(p.unit, 6);
    model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
      if (found == 0) found = EntryBlocker(p, entries + (entry - entries), x);
      return found == 0;
    });
    if (found != 0) return found;
    found = MeetingBlocker(p);
    if (found > 0) return found;
    const int next = model::NextUnitInChainUnchecked(p.unit);
    if (next == unit || !model::IsValidUnit(next)) break;
    const int period = model::FindNextFreePeriod(p.period, p.day, 1, next);
    if (period >= 0) {
      p.period = period;
      p.cell = p.day * Periods() + period;
    }
    p.unit = next;
  }
  return kNoBlockingUnit;
}

}  // namespace generator
