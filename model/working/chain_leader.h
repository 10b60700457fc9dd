#pragma once
// The leading unit of a unit chain (LeadingUnitOfChain, declared with the
// run preparation) and the representative of a ring of equivalent rooms
// that its contiguity rule compares rooms by.
namespace model {

// The smallest room number of the ring of equivalent rooms holding the room;
// 0 for room 0.
int RoomRingRepresentative(int room);

}  // namespace model
