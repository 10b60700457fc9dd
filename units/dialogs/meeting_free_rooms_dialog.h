#pragma once
// "Aulas vacías durante reuniones": the meeting units with the number of
// rooms that stand empty while each takes place, and the free rooms of the
// meeting at the cursor, which a double click gives to the meeting or takes
// back.
#include "platform/types.h"

namespace units {

// Runs the dialog in the layout the preferences choose, reopening it in the
// other layout while the user switches the size. The caller takes the undo
// snapshot. Returns 1 when a room of a meeting changed.
int OpenFreeRoomsDuringMeetings(platform::WindowHandle owner);

}  // namespace units
