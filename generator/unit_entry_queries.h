#pragma once
// Questions about the entries of one unit that the engine's tests ask.
namespace generator {

// The unit's entries whose room lies in the ring of equivalent rooms of the room.
int CountUnitRoomsInRing(int room, int unit);
// The rows of the group the unit fills: every occurrence for a multiple
// group, at most 1 for an ordinary group.
int CountGroupUseInUnit(int group, int unit);
// CountGroupInUnit: how often a multiple group stands in the unit's group
// lists (a class per occurrence); 0 for a group that is not multiple.
int CountGroupInUnit(int group, int unit);
// True when the room lies in the ring of equivalent rooms of `ring`. The
// walk stops after as many steps as there are rooms, so a damaged ring link
// never loops.
bool IsRoomInRing(int room, int ring);

}  // namespace generator
