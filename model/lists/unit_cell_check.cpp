/*
 * Walks a chain of units from its leader and reports whether a room or teacher disappears and then
 * returns. CheckUnitCell collects the rooms and teachers of each member and passes them to
 * StepElements, which keeps one state byte per element from one member to the next. The result
 * depends on the members being visited in chain order.
 */
#include "model/lists/unit_cell_check.h"

#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/working/working_timetable.h"

namespace model {
namespace {

// Per element: 1 used by the previous unit, 2 used earlier and then left out.
constexpr std::uint8_t kUsedBefore = 1;
// Once set, this state stays for the rest of the walk, as any later use of the element ends the
// check.
constexpr std::uint8_t kLeftOut = 2;

// The working table holds cells directly, while a stored placement word must first be turned into
// a cell. A unit number outside the working table counts as not placed.
bool IsPlaced(int unit, bool working) {
  if (!working) return CellOfPlacementWord(GetUnitPlacementWord(unit)) != kNoCell;
  const ByteTable& cells = Working().base.unitCellTable;
  return unit >= 0 && static_cast<std::size_t>(unit) < cells.size() && cells[static_cast<std::size_t>(unit)] != kNoCell;
}

// Marks the elements of the kind that the unit uses; true when one of them
// had been left out by an earlier unit.
bool StepElements(std::vector<std::uint8_t>& state, const std::vector<int>& used) {
  // With rooms 3, 5, 3 in successive units, the first step sets room 3 to used, the second turns
  // it into left out, and the third finds it left out and returns true.
  std::vector<bool> now(state.size(), false);
  for (int e : used) {
    // Element 0 stands for no room or teacher, so its gaps do not count.
    if (e <= 0 || static_cast<std::size_t>(e) >= state.size()) continue;
    if (state[static_cast<std::size_t>(e)] & kLeftOut) return true;
    now[static_cast<std::size_t>(e)] = true;
  }
  for (std::size_t e = 0; e < state.size(); ++e) {
    if (now[e]) {
      state[e] = kUsedBefore;
    } else if (state[e] & kUsedBefore) {
      state[e] = kLeftOut;
    }
  }
  return false;
}

}  // namespace

int CheckUnitCell(int unit, bool working) {
  if (!IsValidUnit(unit) || !IsPlaced(unit, working)) return 0;
  const int leader = working ? FindChainLeaderInWorkingTimetable(unit) : FindChainLeader(unit);
  if (!IsValidUnit(leader)) return 0;
  std::vector<std::uint8_t> rooms(static_cast<std::size_t>(ElementCountOfKind(kRooms)), 0);
  std::vector<std::uint8_t> teachers(static_cast<std::size_t>(ElementCountOfKind(kTeachers)), 0);
  // Ends at member 0 or after kMaxChainUnits steps, so a damaged chain cannot loop for ever.
  for (int m = leader, step = 0; m != 0 && step < kMaxChainUnits; m = NextChainMember(leader, m), ++step) {
    std::vector<int> usedRooms;
    std::vector<int> usedTeachers;
    ForEachUnitEntry(m, [&](ConstWords, const UnpackedUnitEntry& x) {
      usedRooms.push_back(x.room);
      usedTeachers.push_back(x.teacher);
    });
    if (StepElements(rooms, usedRooms) || StepElements(teachers, usedTeachers)) return 1;
  }
  return 0;
}

}  // namespace model
