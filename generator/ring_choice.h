#pragma once
// The room a class takes in a ring of equivalent rooms at a cell: the
// evaluation's choice among candidates and the placing's choice.
namespace generator {

// The n-th candidate room of the ring at the cell: free rooms first (from the
// given room on), then rooms held by movable units (from a random member, or
// from the given room with a fixed start), then rooms held by any unit, then
// any room; the given room when n < 1 or the candidates run out.
int ChooseRoomInRing(int room, int cell, int n, bool fixedStart);
// ChooseEquivalentRoom: the room of the ring that a class placed at the cell
// takes: the first free room from the given one on, else the last marked
// room met, else the given room. A room counts as taken when a unit stands at
// a period that may not be used together with the cell's period.
int ChooseEquivalentRoom(int room, int cell);

}  // namespace generator
