// The rooms, groups and subjects of a unit's entries and the loads of its
// cell as PlaceUnit enters them, with their conditions.
#include "generator/day_condition_tests.h"
#include "generator/day_hour_tests.h"
#include "generator/engine_tables.h"
#include "generator/group_separation.h"
#include "generator/odd_gaps.h"
#include "generator/placing_call.h"
#include "generator/record_layout.h"
#include "generator/ring_choice.h"
#include "generator/subject_positions.h"
#include "generator/period_sets.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kG = model::kGroups;
constexpr int kR = model::kRooms;
constexpr int kRoomGapFlag = 0x40;
constexpr int kGroupGapFlag = 0x20;
constexpr int kMeetingExcessBit = 81;

// The rooms counted for a class: the room and each larger multiple room; the
// first one holds the unit in an extra row.
void EnterMultipleRooms(PlacingCall& call, const ClassCell& c, int first) {
  const int rooms = model::ElementCountOfKind(kR);
  for (int r = first, step = 0; r > 0 && r < rooms && step < rooms; r = LargerRoom(r), ++step) {
    std::int16_t& count = CellOf(kR, r, c.cell);
    // A negative value is a mark, not a count. The editor reports it, and it is then set to 0
    // because the increment below must start from the number of classes in the cell.
    if (count < 0) {
      if (call.editor) SetConditionOf(call, 90, kR, r);
      count = 0;
    }
    // Holds the number of classes without this one: with a maximum of 2, values 0 and 1 pass and 2
    // sets bit 0 of word0. The count is raised in either case, and the walk goes on so that the
    // larger rooms are counted too.
    const int before = count++;
    if (call.editor && model::GetRoomExcessAtDayPeriod(r, c.day, c.period) > 0) SetConditionOf(call, 62, kR, r);
    if (before >= model::GetRoomMaxClasses(r)) {
      call.word0 |= 1u;
      continue;
    }
    if (r != first) continue;
    for (int row = 0; row < RoomExtraRows(r); ++row) {
      std::int16_t& extra = CellOf(kR, RoomFirstExtraRow(r) + row, c.cell);
      if (extra < 1) {
        extra = static_cast<std::int16_t>(call.currentUnit);
        break;
      }
    }
  }
}

// The linked pair of the group: `before` the group's classes at the cell
// before this one (0 for an ordinary group).
void TestLinkedGroupsAtPlacing(PlacingCall& call, const ClassCell& c, int group, int before) {
  const int first = FirstLinkedGroup(group);
  if (first != model::kNoPartner) {
    // For an ordinary group before is 0, so any positive value in the partner's cell is a match.
    // For a multiple group the order of the class decides: where the value read is 2, before 0 and
    // 1 each lower the deficit, while 2 leads to the test of the pending classes.
    if (before < model::GetGroupCellOccupant(first, c.cell)) {
      --Base().partnerDeficit[group];
    } else if (GroupPendingClasses(group) < LinkedGroupCounts(group)) {
      Refuse(call, 25, kG, group);
    }
    return;
  }
  const int second = SecondLinkedGroup(group);
  // Here the other group has to follow this one. A class beyond what the second group already has
  // at the cell gives that group one more to match, so its deficit rises and its own pending
  // classes are tested.
  if (second == model::kNoPartner || before < model::GetGroupCellOccupant(second, c.cell)) return;
  ++Base().partnerDeficit[second];
  if (GroupPendingClasses(second) < LinkedGroupCounts(second)) Refuse(call, 25, kG, second);
}

void EnterOrdinaryGroup(PlacingCall& call, const ClassCell& c, int group, bool groupEdge, bool difficult) {
  std::int16_t& cell = CellOf(kG, group, c.cell);
  if (groupEdge) {
    if (std::uint8_t* cells = model::GroupType6Cells(group)) cells[c.cell] = kCategoryOfGroupCell;
  }
  // Read before the cell is overwritten. It is true when an earlier entry of the same unit has
  // already entered this group here, and the counters below are then not stepped a second time.
  const bool held = cell == call.currentUnit;
  if (!held && call.last && (ElementGapFlags(group) & kGroupGapFlag)) {
    call.word0 |= ConsumeHoleAllowance(kG, group, call.cell, c.cell, call.position);
  }
  cell = static_cast<std::int16_t>(call.currentUnit);
  if (!held) {
    StepGroupPending(group, +1);
    TestLinkedGroupsAtPlacing(call, c, group, 0);
    // The bit set of the call makes a group count as difficult once per chain, however many units
    // carry a difficult subject. Byte 7 of the group's eight is the daily limit: 3 classes on a
    // day with a limit of 2 give over = 1.
    if (difficult && call.elements && !call.difficultGroups.test(static_cast<std::size_t>(group))) {
      call.difficultGroups.set(static_cast<std::size_t>(group));
      const int over = StepGroupDifficult(group, c.day, +1) - Base().groupDayCounts[8 * group + 7];
      if (over > 0 && Enforced(call, model::Condition(model::kWordGroupDifficultClassesRespect), over)) Refuse(call, 1, kG, group);
      if (call.editor && CheckGroupSeparationAtSlot(group, c.cell, false)) SetConditionOf(call, 1, kG, group);
    }
  }
  if (!held && call.editor) {
    call.word0 |= CheckGroupIncompatibleHours(group, c.cell);
    if (CheckGroupShiftPositions(group, c.cell) || FindAdjacentSeparatedClass(group, c.cell, false) >= 0) {
      SetConditionOf(call, 33, kG, group);
    }
    if (CountDayRunExcess(kG, group, c.day, c.period, false)) SetConditionOf(call, 70, kG, group);
  }
  if (call.position < 2) return;
  const std::int16_t* row = model::GetElementTimetableRow(kG, group);
  if ((PeriodSetOptions() & kCommonSets) && HasUnitAtSetPeriod(row, c.dayStart, c.period, kNonSimultaneousClass)) call.word0 |= 1u;
  if (!(PeriodSetOptions() & kGroupSets)) return;
  const int sets = model::GetGroupGapModeMasked(group);
  for (int j = 0; j < 3; ++j) {
    if ((sets >> j & 1) && HasUnitAtSetPeriod(row, c.dayStart, c.period, kGroupSetClass + j)) call.word0 |= 1u;
  }
}

void EnterMultipleGroup(PlacingCall& call, const ClassCell& c, int group) {
  model::BaseTables& b = Base();
  std::int16_t& count = CellOf(kG, group, c.cell);
  if (count < 0) count = 0;
  const int before = count++;
  if (before == 0) --b.multipleGroupPartCounts[group];
  if (call.editor && count > GroupDeclaredRows(group)) SetConditionOf(call, 55, kG, group);
  if (MultipleGroupFreeCells(group) < 0) Refuse(call, 24, kG, group);
  StepGroupPending(group, +1);
  // A class within the number read here takes one off the excess. One beyond it is refused with
  // condition 2 when the pending classes fall below the spare ones.
  if (before < model::GetGroupExtraCell(group, c.cell)) {
    --b.multipleGroupExcess[group];
  } else if (GroupPendingClasses(group) < MultipleGroupSpareClasses(group)) {
    Refuse(call, 2, kG, group);
  }
  TestLinkedGroupsAtPlacing(call, c, group, before);
  // The count and the pending classes already include this class, so stopping here only means that
  // it gets no extra row: with 3 rows, before 0 to 2 go on to the search and 3 does not.
  if (before >= GroupExtraRows(group)) {
    call.word0 |= 1u;
    return;
  }
  for (int row = 0; row < GroupExtraRows(group); ++row) {
    std::int16_t& extra = CellOf(kG, GroupFirstExtraRow(group) + row, c.cell);
    if (extra < 1) {
      extra = static_cast<std::int16_t>(call.currentUnit);
      return;
    }
  }
}

}  // namespace

void PlaceRoomClass(PlacingCall& call, const ClassCell& c, std::uint8_t* entry) {
  int room = model::EntryRoom(entry);
  if (room <= 0 || room >= model::ElementCountOfKind(kR)) return;
  if (RoomFirstExtraRow(room) == 0) {
    // A room that is its own successor in the ring has no equivalents and stays as entered.
    // Otherwise the chosen room replaces it in the low byte of the entry's first word, with the
    // high byte kept, so the room number must fit in 8 bits.
    if (RingNext(room) != room) {
      room = ChooseEquivalentRoom(room, c.cell);
      model::SetWordAt(entry, 0, (model::WordAt(entry, 0) & 0xFF00) | room);
    }
    std::int16_t& cell = CellOf(kR, room, c.cell);
    if (call.editor && cell < 0) SetConditionOf(call, 90, kR, room);
    if (call.last && (ElementGapFlags(room) & kRoomGapFlag)) {
      call.word0 |= ConsumeHoleAllowance(kR, room, call.cell, c.cell, call.position);
    }
    cell = static_cast<std::int16_t>(call.currentUnit);
    const std::int16_t* row = model::GetElementTimetableRow(kR, room);
    if (call.position >= 2 && (PeriodSetOptions() & kCommonSets) && HasUnitAtSetPeriod(row, c.dayStart, c.period, kNonSimultaneousClass)) {
      call.word0 |= 1u;
    }
    if (call.editor && CountDayRunExcess(kR, room, c.day, c.period, false)) SetConditionOf(call, 23, kR, room);
    // An ordinary room is also counted in the multiple room associated with it, if there is one.
    // An entry that names a multiple room skips the single cell and the ring choice and goes
    // straight to the counting.
    room = AssociatedMultipleRoom(room);
    if (room <= 0 || RoomFirstExtraRow(room) == 0) return;
  }
  EnterMultipleRooms(call, c, room);
}

void PlaceGroupClass(PlacingCall& call, const ClassCell& c, int group, bool groupEdge, bool difficult) {
  if (group < 0 || group >= model::ElementCountOfKind(kG)) return;
  // Tested here because both branches below overwrite a negative value, after which the mark can
  // no longer be seen.
  if (call.editor && CellOf(kG, group, c.cell) < 0) SetConditionOf(call, 89, kG, group);
  if (GroupFirstExtraRow(group) == 0) {
    EnterOrdinaryGroup(call, c, group, groupEdge, difficult);
  } else {
    EnterMultipleGroup(call, c, group);
  }
}

void PlaceCellLoads(PlacingCall& call, const ClassCell& c) {
  StepCellLoads(call.currentUnit, c.cell, +1);
  if (!call.editor) return;
  const model::PlacementTables& p = Placement();
  if (model::Model().header[model::kEngineOptionsOffset] != 0 && At(p.unitMeetingEntries, call.currentUnit) > 0 &&
      !p.cellMeetingLoad.empty()) {
    const int load = p.cellMeetingLoad[c.cell];
    const int maximum = p.cellMeetingSlack[c.cell];
    // The loads are compared in pairs, not summed over the day: with load 3, maximum 4 and a load
    // of 2 in one non-simultaneous period, excess becomes 3 + 2 - 4 = 1, and the first positive
    // result is kept.
    int excess = load - maximum;
    ForEachSetPeriod(c.period, kNonSimultaneousClass, [&](int q) {
      if (excess <= 0) excess = load + p.cellMeetingLoad[c.dayStart + q] - maximum;
    });
    if (excess > 0) {
      SetCondition(call, kMeetingExcessBit);
      model::Working().base.conditionElementCounts[kMeetingExcessBit] = static_cast<std::uint16_t>(excess);
    }
  }
  if ((UnitPlacingFlags(call.currentUnit) & model::kTraitLarge) == 0 || p.roomKindCellCapacity.empty()) return;
  const int cells = model::Working().cellsPerWeek;
  for (int kind = 0; kind < 8; ++kind) {
    const int room = p.multipleRoomOfKind[kind];
    const std::size_t at = static_cast<std::size_t>(kind) * cells + c.cell;
    if (room == 0 || at >= p.roomKindCellCapacity.size()) continue;
    // The margin of 0.1 keeps a tiny rounding difference from being reported: a record value of 30
    // tolerates 30 but not 31.
    if (model::RoomRecord(room)[154] + 0.1f < p.roomKindCellCapacity[at]) SetConditionOf(call, 62, kR, room);
  }
}

}  // namespace generator
