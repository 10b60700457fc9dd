#pragma once
// Multiple rooms ("aulas múltiples"): rooms that take several classes at
// once, chained from smaller to larger rooms, associated with ordinary rooms
// and shared over linked periods; the count of the classes that a unit, a
// cell or a block puts into a room and the tests against the capacity.
namespace model {

constexpr int kRoomOverCapacityMessage = 461;
constexpr int kTooManyMultipleGroupClassesMessage = 99;
constexpr int kChainSumTooLargeMessage = 455;
constexpr int kNoMinuteBoundary = 1441;

// Room record fields (no range checks beyond RoomRecord's).
int GetRoomMaxClasses(int room);         // byte 150, 0 = ordinary room
int GetLargerRoom(int room);             // byte 151
int GetAssociatedMultipleRoom(int room); // byte 147
int GetRoomSharingMode(int room);        // byte 152 bits 0-1
int IsMultipleRoomShared(int room);      // byte 152 bit 2, for a multiple room

// Chain walks along byte 151 (bounded by the number of rooms).
int FindSmallerRoom(int room);
int IsLargerRoomOf(int a, int b);
int SumRoomMaxClassesOverChain(int room);
int FindFirstAssociatedRoom();
// The earliest period boundary after the minute; 1,441 when none.
int FindNextPeriodStart(int minute);

// Classes of the unit's entries that go into the room (directly, through an
// associated multiple room, or as a smaller room of a multiple room).
int CountUnitRoomUses(int unit, int room);
// The chain capacity of the room at a day and period, less the places of the
// shared larger rooms that placed units already take.
int GetChainCapacityAtDayPeriod(int room, int day, int period);
// Tests the room's multiple room and each of its smaller rooms at the unit's
// placement; the first room over its capacity, or 0. Mode 0 silent, 1 asks
// whether to go on, 2 reports and stops, others report and go on.
int CountRoomDemandAtCell(int unit, int room, int mode);

// Over the working timetable.
int CountUnitRoomUsesInWorkingTimetable(int room, int unit);
int CountMultipleRoomUse(int capacity, int room, int cell, int unitA, int unitB);
int GetRoomExcessAtCell(int room, int cell);
int GetRoomExcessAtDayPeriod(int room, int day, int period);
int SumRoomExcess(int room);
// The part rows of the room and, unless the room is left out of the sums
// over its chain (byte 152 bit 3), of each larger room along the chain; the
// working timetable lays them out one after the other from the room's first.
int SumRoomChainCount(int room);
// Sizes the part rows of multiple groups and rooms before a working timetable
// is built; 1, or 0 after a message or when memory runs out.
int CheckGroupRoomOccupancy();

}  // namespace model
