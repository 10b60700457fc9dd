#pragma once
// The room a class takes in a ring of equivalent rooms at a cell.
namespace generator {

// The n-th candidate room of the ring at the cell: free rooms first (from the
// given room on), then rooms held by movable units (from a random member, or
// from the given room with a fixed start), then rooms held by any unit, then
// any room; the given room when n < 1 or the candidates run out.
int ChooseRoomInRing(int room, int cell, int n, bool fixedStart);

}  // namespace generator
