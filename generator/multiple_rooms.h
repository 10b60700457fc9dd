#pragma once
// Whether the classes of a unit fit a multiple room at a cell, and which of
// the room's units to displace when they do not.
namespace generator {

constexpr int kNoUnitToFree = -5;

// The places the unit takes in the multiple room (a room with extra rows).
int MultipleRoomDemand(int unit, int room);
// The multiple rooms whose loads the run keeps: one per room kind.
constexpr int kRoomLoadKinds = 8;

// MultipleRoomCellCode: 0 the classes fit (also for an ordinary room), 1 they
// fit after displacing movable units, 2 not enough movable units, -4 the
// room's capacity is below the need, or the room's mark at the cell (with
// keepMarked the marked cell counts as empty).
int MultipleRoomCellCode(int unit, int room, int cell, int need, bool keepMarked);
// PickUnitToFreeMultipleRoom: the unit to displace so that the unit's classes
// fit the room at the cell (above 0): a movable unit from a random row (the
// first row after row 0 when deterministic), or, when too few are movable,
// the fixed unit of the weakest fix; 0 when the classes fit (and for an
// ordinary room), -4 when the capacity is below the need, kNoUnitToFree when
// no unit can be chosen, or the room's mark at the cell.
int PickUnitToFreeMultipleRoom(int unit, int room, int cell, int need, bool deterministic);
// True when the run keeps a multiple room of the kind and the unit takes
// part of it.
bool TakesRoomOfKind(int unit, int kind);
// The run's multiple room of the kind when the unit's classes would pass the
// room's load capacity at the cell (room byte 154, one more at PlacingLevel
// 2); else 0. With beyondShare only when the unit takes more of the room
// than its group share.
int OverloadedRoom(int unit, int kind, int cell, bool beyondShare);

}  // namespace generator
