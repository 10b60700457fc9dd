/*
 * Closes the start cells of a unit's chain that planned moves of the running search already need,
 * by ORing kCodeDayClosed into the caller's codes. One chain unit at a time has its rooms,
 * teachers and groups stamped into the shared elementWork bytes; the chains of the planned units
 * are then laid along their days and tested against the stamps. A clash is translated back to the
 * period where the evaluated chain would have to start. Stale stamps would read as clashes, so
 * elementWork must be zero on entry and is wiped after each chain unit.
 */
#include "generator/reserved_cells.h"

#include <array>

#include "generator/engine_tables.h"
#include "generator/evaluation.h"
#include "generator/period_sets.h"
#include "generator/ring_choice.h"
#include "generator/run_state.h"
#include "generator/selection.h"
#include "generator/unit_entry_queries.h"
#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/occupancy.h"

namespace generator {
namespace {

// Element marks of the chain unit being compared, one byte per element.
constexpr std::uint8_t kMarkGroup = 0x01;
constexpr std::uint8_t kMarkRoom = 0x02;
constexpr std::uint8_t kMarkTeacher = 0x04;

// kCell also closes the periods linked to the start period; kCellOnly, given when a multiple group
// runs short of rows, closes the start cell alone.
enum class Clash { kNone, kCell, kCellOnly };

using Chain = std::array<int, model::kMaxChainUnits>;

// The unit itself comes first, so chain[0] is the evaluated unit and the result is at least 1. The
// cap ends the walk when links loop without coming back to the unit.
int ChainOf(int unit, Chain& chain) {
  int count = 0;
  int member = unit;
  while (count < model::kMaxChainUnits) {
    chain[count++] = member;
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
  return count;
}

// Rooms, teachers and groups share one index: room 5 and teacher 5 both stamp byte 5, giving 0x06.
// Clearing zeroes the whole byte, so the marks of one unit must be gone before another's are set.
void MarkElements(int unit, std::uint8_t* marks, bool set) {
  const auto mark = [&](int element, std::uint8_t bit) {
    if (element >= 0 && element < model::Working().largestElementCount) {
      marks[element] = static_cast<std::uint8_t>(set ? marks[element] | bit : 0);
    }
  };
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (e.room > 0) mark(e.room, kMarkRoom);
    if (e.teacher > 0) mark(e.teacher, kMarkTeacher);
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { mark(g, kMarkGroup); });
  });
}

// The multiple room of the room and its smaller rooms: whether one that the
// unit uses lacks the places both units need at the cell.
bool MultipleRoomsOverflow(int room, int cell, int planned, int unit, int evaluated) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // A room with extra rows is itself the multiple room; any other starts from the one it is
  // associated with. The step limit ends the walk if smallerRoomOf loops.
  const int multiple = RoomFirstExtraRow(room) != 0 ? room : AssociatedMultipleRoom(room);
  for (int r = multiple, step = 0; r > 0 && r < rooms && step < rooms; r = At(Base().smallerRoomOf, r), ++step) {
    if (model::CountUnitRoomUses(unit, r) == 0) continue;
    const int usable = model::CountMultipleRoomUse(At(Base().roomChainCapacity, r), r, cell, planned, evaluated);
    // With an excess of 1 and a demand of 1 from each unit, 3 places are needed: 2 usable
    // overflow, 3 do not.
    const int needed = model::GetRoomExcessAtCell(r, cell) + MultipleRoomDemand(planned, r) + MultipleRoomDemand(evaluated, r);
    if (usable < needed) return true;
  }
  return false;
}

// Whether the planned unit at the cell takes an element the chain unit
// needs there.
Clash ClashAt(int planned, int cell, const std::uint8_t* marks, bool roomsAndTeachers, int unit, int evaluated) {
  const int largest = model::Working().largestElementCount;
  const auto marked = [&](int element, std::uint8_t bit) {
    return element >= 0 && element < largest && (marks[element] & bit) != 0;
  };
  Clash clash = Clash::kNone;
  // Rooms are tested first, then teachers, then groups; the first clash found stands and ends the
  // walk over the entries.
  model::ForEachEntry(model::EntriesOfUnitOrBlock(planned, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (roomsAndTeachers && e.room > 0 && marked(e.room, kMarkRoom)) {
      const bool multiple = RoomFirstExtraRow(e.room) != 0 || AssociatedMultipleRoom(e.room) != 0;
      if (multiple) {
        if (MultipleRoomsOverflow(e.room, cell, planned, unit, evaluated)) clash = Clash::kCell;
      } else if (RingNext(e.room) == e.room || CellOf(model::kRooms, ChooseEquivalentRoom(e.room, cell), cell) > 0) {
        // A room without equivalents clashes at once. In a ring it clashes only if even the room
        // chosen for the cell is held by a unit; a marked room has a negative value and still lets
        // the planned unit step aside.
        clash = Clash::kCell;
      }
    }
    if (clash == Clash::kNone && roomsAndTeachers && e.teacher > 0 && marked(e.teacher, kMarkTeacher)) clash = Clash::kCell;
    if (clash == Clash::kNone) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
        if (clash != Clash::kNone || !marked(g, kMarkGroup)) return;
        // A group without extra rows holds one class, so sharing it is a clash. Otherwise the uses
        // are added up: 3 rows against a cell value of 2 plus one use by each unit (4) overflow,
        // while 4 rows would do.
        if (GroupFirstExtraRow(g) == 0) {
          clash = Clash::kCell;
        } else if (GroupExtraRows(g) < CellOf(model::kGroups, g, cell) + CountGroupUseInUnit(g, planned) +
                                            CountGroupUseInUnit(g, evaluated)) {
          clash = Clash::kCellOnly;
        }
      });
    }
    return clash == Clash::kNone;
  });
  return clash;
}

void Reserve(std::uint8_t* codes, int day, int period, Clash clash) {
  const int periods = model::PeriodsPerDay();
  codes[day * periods + period] |= kCodeDayClosed;
  // Periods that may not be used together with the start period are closed too, but just for a
  // full clash and while such sets exist.
  if (clash != Clash::kCell || !(model::DayTables().periodSetFlags & kCommonSets)) return;
  for (int i = model::kPeriodClassStart[kNonSimultaneousClass]; i < model::kPeriodClassStart[kNonSimultaneousClass + 1]; ++i) {
    const int q = model::NonSimultaneousEntry(period, i);
    if (q >= 0 && q < periods) codes[day * periods + q] |= kCodeDayClosed;
  }
}

// The period the evaluated chain starts at so that its unit at `index`
// falls at the period; -1 when the day runs out.
int StartPeriodFor(const Chain& chain, int index, int day, int period) {
  // Steps back one unit at a time, each with its own free periods: for index 2, chain[1] is fitted
  // before the period and chain[0] before that. Index 0 returns the period unchanged.
  int start = period;
  for (int k = index - 1; k >= 0 && start >= 0; --k) start = model::FindPreviousFreePeriod(start, day, chain[k]);
  return start;
}

// The planned unit's chain from its planned cell against the chain unit at
// `index` of the evaluated chain.
void ReserveAgainstPlanned(int planned, int plannedCell, const Chain& chain, int index, const std::uint8_t* marks,
                           std::uint8_t* codes) {
  const int periods = model::PeriodsPerDay();
  const int day = plannedCell / periods;
  // Decided once, from the planned unit's own cell, for its whole chain; when zero, only groups
  // can clash.
  const bool roomsAndTeachers = CountsOutsideSelection(planned, plannedCell) != 0;
  int period = plannedCell % periods;
  int member = planned;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int start = StartPeriodFor(chain, index, day, period);
    // A negative start means the evaluated chain cannot reach this period, so there is no cell to
    // close; later planned members are still tested.
    if (start >= 0) {
      const Clash clash = ClashAt(member, day * periods + period, marks, roomsAndTeachers, chain[index], chain[0]);
      if (clash != Clash::kNone) Reserve(codes, day, start, clash);
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == planned || !model::IsValidUnit(member)) return;
    period = model::FindNextFreePeriod(period, day, 1, member);
    if (period < 0) return;
  }
}

}  // namespace

void ReservedCellCodes(int unit, std::uint8_t* codes) {
  const RunState& run = Run();
  // At depth 0 or without a search the codes stay as they were.
  if (run.searchDepth < 1 || !model::IsValidUnit(unit)) return;
  const model::WorkingTimetable& w = model::Working();
  std::uint8_t* marks = Placement().elementWork.data();
  if (Placement().elementWork.size() < static_cast<std::size_t>(w.largestElementCount)) return;
  Chain chain{};
  const int length = ChainOf(unit, chain);
  for (int i = 0; i < length; ++i) {
    MarkElements(chain[i], marks, true);
    // The search may run deeper than the table has rows, hence the second bound.
    for (int j = 0; j <= run.searchDepth && static_cast<std::size_t>(j) < w.placement.searchUnitPerDepth.size(); ++j) {
      const int planned = w.placement.searchUnitPerDepth[j];
      const int cell = At(w.placement.searchMarks, planned, model::kSearchUntouched);
      // A value beyond the week is no planned cell, and units of the evaluated chain do not
      // compete with themselves.
      if (cell >= w.cellsPerWeek || planned == unit || model::AreUnitsInSameChain(planned, unit)) continue;
      ReserveAgainstPlanned(planned, cell, chain, i, marks, codes);
    }
    // Wiped before the next chain unit, whose clashes would otherwise include this one's elements.
    MarkElements(chain[i], marks, false);
  }
}

}  // namespace generator
