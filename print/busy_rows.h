#pragma once
// How many rows of a multiple group or room are busy at a cell.

namespace print {

// For a multiple group (a multiple room): the number of its rows of the
// working timetable whose unit at (day, period) names it for output; 0 for
// an ordinary group or room.
int CountBusyGroupRows(int group, int day, int period);
int CountBusyRoomRows(int room, int day, int period);

}  // namespace print
