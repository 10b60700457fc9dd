/*
 * Walks the week from a starting cell, wrapping past its last cell, and stops at the first cell
 * that the unit's groups leave open. Each cell gets one verdict, folded from the standings of the
 * unit's elements: a class on one of them refuses the cell, and a single free element outweighs
 * marks on the others. Rooms enter the verdict only for a unit in which no simple group is found.
 * The search reads the working timetable and places nothing.
 */
#include "runs/group_free_cell.h"

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/generation_prep.h"

namespace runs {
namespace {

constexpr int kNoSimpleGroup = 0xFFFF;

// How an element of the unit stands at a cell for FindGroupFreeCell.
enum class Standing { kNotTested, kTaken, kMarked, kFree };

Standing RoomAt(int room, int cell) {
  // Room numbers of 0 or below and rooms with a positive class maximum give no opinion, so they
  // neither open nor refuse a cell.
  if (room <= 0 || model::GetRoomMaxClasses(room) > 0) return Standing::kNotTested;
  const int v = model::GetCellOccupant(model::kRooms, room, cell, 0);
  return v > 0 ? Standing::kTaken : v == 0 ? Standing::kFree : Standing::kMarked;
}

Standing GroupAt(int unit, int group, int cell) {
  if (model::IsMultipleGroup(group) != 0) {
    // For a multiple group the cell code is asked with the number of times the unit names the
    // group. A nonzero code counts as taken, so such a group does not yield kMarked.
    const int rows = generator::CountGroupInUnit(group, unit);
    return generator::MultipleGroupCellCode(group, cell, rows, false) == 0 ? Standing::kFree : Standing::kTaken;
  }
  const int v = model::GetCellOccupant(model::kGroups, group, cell, 1);
  return v > 0 ? Standing::kTaken : v == 0 ? Standing::kFree : Standing::kMarked;
}

// kTaken when an element refuses the cell, kFree when one has it free,
// kMarked when every tested one has a mark, kNotTested when none was tested.
Standing UnitGroupsAt(int unit, int cell) {
  const bool roomsCount = model::FirstSimpleGroupOfUnit(unit, 1) == kNoSimpleGroup;
  Standing result = Standing::kNotTested;
  auto add = [&](Standing s) {
    if (result == Standing::kTaken || s == Standing::kNotTested) return;
    // A mark replaces only "not tested", while a free element replaces a mark: marked then free,
    // or free then marked, both end as free. A later class still turns either into taken.
    if (s == Standing::kTaken || result == Standing::kNotTested || s == Standing::kFree) result = s;
  };
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (roomsCount) add(RoomAt(e.room, cell));
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { add(GroupAt(unit, g, cell)); });
  });
  return result;
}

}  // namespace

int FindGroupFreeCell(int unit, int startCell, int count) {
  const int cells = model::Working().cellsPerWeek;
  if (cells <= 0) return kNoFreeCell;
  const int start = startCell >= 0 && startCell < cells ? startCell : 0;
  // With 30 cells, start 28 and count 5, the cells tried are 28, 29, 0, 1 and 2. The second bound
  // keeps a large count from trying a cell twice.
  for (int i = 0; i < count && i < cells; ++i) {
    const int cell = (start + i) % cells;
    const Standing s = UnitGroupsAt(unit, cell);
    // Whether an element is tested depends on the element and not on the cell, so a unit with
    // nothing to test here has nothing to test in later cells either.
    if (s == Standing::kNotTested) return kNoFreeCell;
    if (s == Standing::kFree) return cell;
  }
  return kNoFreeCell;
}

}  // namespace runs
