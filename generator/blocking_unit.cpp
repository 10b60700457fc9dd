#include "generator/blocking_unit.h"

#include <array>
#include <cstdlib>

#include "generator/alternate_days.h"
#include "generator/blocking_probe.h"
#include "generator/day_pattern.h"
#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/linked_groups.h"
#include "generator/linked_units.h"
#include "generator/multiple_groups.h"
#include "generator/multiple_rooms.h"
#include "generator/period_sets.h"
#include "generator/record_layout.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
#include "generator/unit_entry_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kDistanceRelation = 0x8000;  // relation word bit 15
constexpr int kRelationDistanceRule = 0x20;  // UnitRunFlags: the distance of the unit's relations applies
constexpr int kLinkWord = 157;             // bits 8 and 10: a distance of 0 becomes 1
constexpr int kAlternatePattern = 0x01;    // UnitChainFlags
constexpr int kNoPatternRecord = 0x0800;   // relation record word 0: no day pattern nor distance rule
constexpr std::uint8_t kAlternateForbidden = 0x10;
constexpr int kSpreadWord = 36;            // 36 + days: the alternation rule of subjects taught on that many days
constexpr int kStaggeringLimits = 512;     // ParameterBlock: 8 signed bytes per period, one per column
constexpr int kStaggeringModes = 1184;     // ParameterBlock: per column, bits 0-2 when it applies
constexpr int kStaggeringColumns = 8;

// A distance of 0 between related units counts as 1 when word 157 says so.
bool DistanceLoosened(const Probe& p) {
  const int word = model::ParameterWord(2 * kLinkWord);
  if (!(word & 0x500)) return false;
  const RunState& run = Run();
  if (run.placingLevel == 2 && !run.levelTwoSwitch && ((word & 0x100) || p.start == run.currentUnit)) return true;
  return CountLinkedUnitsOnOtherDays() < run.linkLimit;
}

// The alternation pre-pick passes a related unit: the one it draws is
// remembered; one not placed ends the pre-pick.
void CountDownPrePick(Probe& p, int related, bool placed) {
  if (p.prePickCount < 0) return;
  if (!placed) {
    p.prePickCount = -1;
    p.prePicked = 0;
  } else if (p.prePickCount-- == 0) {
    p.prePicked = related;
  }
}

// A related unit on the same day, or beyond the distance its relation
// allows; the related units are counted per period.
int RelatedBlocker(Probe& p) {
  const model::ConstWords words = model::GetUnitRelationWords(p.unit);
  const int count = model::CountUnitRelations(p.unit);
  const int first = model::WordAt(model::UnitRelationRecordAt(p.unit), 0);
  for (int i = 0; i < count; ++i) {
    const int w = model::WordAt(words, 1 + i);
    const int related = w & 0x7FFF;
    const int cell = UnitCell(related);
    CountDownPrePick(p, related, cell < Cells());
    if (cell >= Cells()) continue;
    ++p.relatedPerPeriod[cell % Periods()];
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

// A unit to displace from the multiple room or one of its larger rooms.
int MultipleRoomBlocker(const Probe& p, int room) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  for (int r = room, step = 0; r > 0 && r < rooms && step < rooms; r = LargerRoom(r), ++step) {
    const int v = PickUnitToFreeMultipleRoom(p.unit, r, p.cell, MultipleRoomDemand(p.unit, r), (p.mode & kBlockingRoomChange) != 0);
    if (v > 0) return v;
  }
  return 0;
}

// The unit in the entry's room at the cell, or at a period that may not be
// used with it (0 when the room gave way in room-change mode); then the
// multiple room the room belongs to.
int RoomBlocker(const Probe& p, model::Words entry, int entryRoom) {
  if (RoomFirstExtraRow(entryRoom) != 0) return MultipleRoomBlocker(p, entryRoom);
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
  if (v > 0) return v;
  return linked ? MultipleRoomBlocker(p, AssociatedMultipleRoom(entryRoom)) : 0;
}

// The loads of the run's multiple rooms: a unit to displace from a room the
// unit's classes would overload.
int RoomLoadBlocker(const Probe& p) {
  if (!(UnitPlacingFlags(p.unit) & model::kTraitLarge)) return 0;
  for (int kind = 0; kind < kRoomLoadKinds; ++kind) {
    const int room = OverloadedRoom(p.unit, kind, p.cell, true);
    const int v = room != 0 ? MultipleRoomBlocker(p, room) : 0;
    if (v > 0) return v;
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

int GroupClassesAt(int group, int cell) { return CellOf(model::kGroups, group, cell); }

// The cell, from a random one, where the multiple group has fewer classes
// than its limit and may take one (classes there, or free cells left);
// kNoSuggestedCell when none.
int CellBelowGroupLimit(int group) {
  const int start = services::RandomBelow(Cells());
  for (int i = 0; i < Cells(); ++i) {
    const int c = (start + i) % Cells();
    const int classes = GroupClassesAt(group, c);
    if (classes >= 0 && classes < model::GetGroupExtraCell(group, c) && (classes > 0 || MultipleGroupFreeCells(group) > 0)) {
      return c;
    }
  }
  return kNoSuggestedCell;
}

// The last unit in the group's rows at the cell, when none of its units must stay.
int LastUnitWhenNoneKept(int group, int cell) {
  int last = 0;
  const int first = GroupFirstExtraRow(group);
  for (int r = 0; r < GroupExtraRows(group); ++r) {
    const int unit = CellOf(model::kGroups, first + r, cell);
    if (unit <= 0) continue;
    if (IsUnitKept(unit)) return 0;
    last = unit;
  }
  return last;
}

// A multiple group with no free cell left: a unit from one of its cells,
// those with the fewest classes first, from a random cell.
int UnitFromFullGroup(int group) {
  int fewest = 0;
  for (int c = 0; c < Cells(); ++c) {
    const int classes = GroupClassesAt(group, c);
    if (classes > 0 && (fewest == 0 || classes < fewest)) fewest = classes;
  }
  const int start = services::RandomBelow(Cells());
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < Cells(); ++i) {
      const int c = (start + i) % Cells();
      const int classes = GroupClassesAt(group, c);
      if (classes <= 0 || (pass == 0 && classes != fewest)) continue;
      const int unit = LastUnitWhenNoneKept(group, c);
      if (unit > 0) return unit;
    }
  }
  return 0;
}

int MultipleGroupBlocker(const Probe& p, int group, int rows) {
  const bool editorMove = (p.mode & kBlockingRoomChange) != 0;
  const int v = FindMultipleGroupBlocker(group, p.cell, rows, editorMove);
  if (v > 0) {
    // The displaced class stands over its cell's limit: suggest where it fits.
    const int spare = MultipleGroupSpareClasses(group);
    const int at = UnitCell(v);
    if (spare > 0 && spare > GroupPendingClasses(group) - rows && at < Cells() &&
        GroupClassesAt(group, at) > model::GetGroupExtraCell(group, at)) {
      Run().suggestedFreeCell = CellBelowGroupLimit(group);
    }
    return v;
  }
  if (GroupClassesAt(group, p.cell) != 0 || MultipleGroupFreeCells(group) > 0 || editorMove) return 0;
  return UnitFromFullGroup(group);
}

int GroupBlocker(const Probe& p, int group) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups)) return 0;
  const int rows = CountGroupUseInUnit(group, p.unit);
  int v = 0;
  if (GroupFirstExtraRow(group) == 0) {
    v = OrdinaryGroupBlocker(p, group);
  } else {
    v = MultipleGroupBlocker(p, group, rows);
  }
  if (v > 0) return v;
  if (!(p.mode & kBlockingRoomChange) && FirstLinkedGroup(group) != model::kNoPartner) {
    v = PickUnitToFreeLinkedGroups(group, p.cell, rows);
    if (v > 0) return v;
  }
  return RelatedGroupBlocker(p, group);
}

int EntryBlocker(const Probe& p, model::Words entry, const model::UnpackedUnitEntry& x) {
  if (x.room > 0 && x.room < model::ElementCountOfKind(model::kRooms)) {
    const int v = RoomBlocker(p, entry, x.room);
    if (v > 0) return v;
  }
  const bool teacher = x.teacher > 0 && x.teacher < model::ElementCountOfKind(model::kTeachers);
  int v = teacher ? TeacherBlocker(p, x.teacher, x.subject) : 0;
  if (v == 0 && p.prePicked > 0) {
    // The cell's day breaks the alternate days: the related unit drawn makes room.
    std::array<std::uint8_t, 8> days{};
    AlternateDayCodes(p.unit, days);
    if (days[p.day] == kAlternateForbidden) v = p.prePicked;
  }
  if (v == 0 && teacher) v = TeacherConditionBlocker(p, entry, x.teacher);
  if (v != 0) return v;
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

// The alternation pre-pick of the generation drivers: for a unit of a
// subject taught on two to four days under an alternate pattern, one of its
// placed related units is drawn, to be named when the cell's day breaks the
// pattern.
void StartPrePick(Probe& p) {
  const RunState& run = Run();
  const int days = At(Base().unitIncompatibleCount, p.unit);
  const bool applies = model::ParameterWord(2 * (kSpreadWord + days)) != 0 || (UnitPlacingFlags(p.unit) & model::kTraitSpreadSubject);
  if (p.mode != kBlockingFullSearch || days < 2 || days > 4 || run.selectedClassCells > 0 || run.searchDepth >= 5 ||
      !run.searchClean || !applies || !(At(Base().unitChainFlags, p.unit) & kAlternatePattern)) {
    return;
  }
  p.prePickCount = services::RandomBelow(days - 1);
}

// A related unit of the start unit that is free to move, standing in one of
// the periods from..to.
int MovableRelatedIn(int unit, int from, int to) {
  const model::ConstWords words = model::GetUnitRelationWords(unit);
  for (int i = 1; i <= model::CountUnitRelations(unit); ++i) {
    const int related = model::WordAt(words, i) & 0x7FFF;
    const int cell = UnitCell(related);
    if (cell >= Cells() || IsUnitKept(related) || (At(Base().unitChainFlags, related) & kPatternNoDayRule)) continue;
    if (cell % Periods() >= from && cell % Periods() <= to) return related;
  }
  return 0;
}

// Staggering: a band of periods of a column of the unit's subject that
// already holds as many related classes as its limit allows names one of
// them when the cell lies in it.
int StaggeringBlocker(const Probe& p) {
  const RunState& run = Run();
  const int unit = p.start;
  if (EditorFlag() || (At(Base().unitChainFlags, unit) & kPatternNoDayRule) ||
      (model::WordAt(model::UnitRelationRecordAt(unit), 0) & kNoPatternRecord)) {
    return 0;
  }
  const int columns = At(Base().unitSubjectFlags, unit);
  const std::uint8_t* parameters = model::Parameters();
  const int lowest = run.gapMode > 0 || run.saveMode != 0 ? 0 : 1;
  for (int m = 0; m < kStaggeringColumns; ++m) {
    if (!(columns >> m & 1) || (parameters[kStaggeringModes + m] & 7) <= lowest) continue;
    auto limitAt = [&](int period) { return static_cast<std::int8_t>(parameters[kStaggeringLimits + 8 * period + m]); };
    for (int start = 0; start < Periods(); ++start) {
      if (limitAt(start) < 0) continue;
      int end = start;
      while (end + 1 < Periods() && limitAt(end + 1) < 0) ++end;
      int related = 0;
      for (int q = start; q <= end; ++q) related += p.relatedPerPeriod[q];
      if (p.period >= start && p.period <= end && limitAt(start) <= related) {
        const int v = MovableRelatedIn(unit, start, end);
        if (v > 0) return v;
      }
      start = end;
    }
  }
  return 0;
}

}  // namespace

// The first unit of the row at a period of the set class in the probe's day.
int UnitAtSetPeriods(const std::int16_t* row, const Probe& p, int setClass) {
  int found = 0;
  ForEachSetPeriod(p.period, setClass, [&](int q) {
    const int v = row[p.day * Periods() + q];
    if (found == 0 && v > 0) found = v;
  });
  return found;
}

int FindBlockingUnit(int unit, int cell, int mode) {
  Run().suggestedFreeCell = kNoSuggestedCell;
  if (!model::IsValidUnit(unit) || cell < 0 || cell >= Cells()) return kNoBlockingUnit;
  Probe p{unit, 0, cell, cell / Periods(), cell % Periods(), mode, unit, false, -1, 0, {}};
  StartPrePick(p);
  for (; p.index < model::kMaxChainUnits; ++p.index) {
    p.last = model::NextUnitInChainUnchecked(p.unit) == unit;
    int found = RelatedBlocker(p);
    if (found > 0) return found;
    const model::Words entries = model::EntriesOfUnitOrBlock(p.unit, 6);
    model::ForEachEntry(entries, [&](model::ConstWords entry, const model::UnpackedUnitEntry& x) {
      if (found == 0) found = EntryBlocker(p, entries + (entry - entries), x);
      return found == 0;
    });
    if (found != 0) return found;
    found = MeetingBlocker(p);
    if (found <= 0) found = RoomLoadBlocker(p);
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
  const int staggered = p.index == 0 ? StaggeringBlocker(p) : 0;
  return staggered > 0 ? staggered : kNoBlockingUnit;
}

}  // namespace generator
