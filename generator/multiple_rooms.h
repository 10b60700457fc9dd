#pragma once
// Whether the classes of a unit fit a multiple room at a cell.
namespace generator {

// MultipleRoomCellCode: 0 the classes fit (also for an ordinary room), 1 they
// fit after displacing movable units, 2 not enough movable units, -4 the
// room's capacity is below the need, or the room's mark at the cell (with
// keepMarked the marked cell counts as empty).
int MultipleRoomCellCode(int unit, int room, int cell, int need, bool keepMarked);

}  // namespace generator
