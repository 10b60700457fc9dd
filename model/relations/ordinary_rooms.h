#pragma once
// The rooms that stand for themselves: from room 1, no multiple room, and
// alone (no ring of equivalent rooms, or a ring of itself). The marking of
// such rooms and the format tests take these.
namespace model {

bool IsOrdinaryRoomOnePerEquivalence(int room);

}  // namespace model
