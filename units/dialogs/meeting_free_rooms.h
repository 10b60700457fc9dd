#pragma once
// The rooms that stand empty while a meeting takes place: rooms whose only
// classes are taught by teachers who attend the meeting. The meeting units
// of the timetable, and the room of a meeting given or taken back.
#include <vector>

namespace units {

// Marks in the ElementMarkArray: the meeting's teachers get bit 3 on their
// byte; every room gets bit 0 when a class of a meeting teacher uses it and
// bit 1 when a class of another teacher does (a unit counts as one or the
// other as a whole). Returns the number of rooms free during the meeting.
int MarkFreeRoomsForMeeting(int meeting);
// After MarkFreeRoomsForMeeting: the free rooms in their display order.
std::vector<int> MarkedFreeRooms();
// The valid meeting units in number order.
std::vector<int> MeetingUnits();
// Takes the room from the meeting's classes that have it; when none has it,
// gives it to the meeting's first class without a room. True when a class
// changed (the unit is then marked changed).
bool ToggleMeetingRoom(int meeting, int room);

}  // namespace units
