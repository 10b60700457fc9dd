#pragma once
// The class room assignment: an element (subject, group or teacher), one of
// its classes and a room given to it with a double click, or one room to
// every class of the element without room.
#include <functional>

#include "platform/types.h"

namespace units {

struct ClassRoomKinds {
  int list = 3;    // the element list's kind (0, 1 or 3)
  int second = 1;  // the other two of subject, group and teacher
  int third = 0;
};

// Builds the class table over the source (4 blocks, 6 units) of the
// selection, sorted by the list kind, the second and the third kind, and
// runs the dialog, reopening it while its mode is switched; over blocks, a
// room change first asks the blocks window's warning about a block with
// generated units (2 stops it). Returns 1 when a room changed.
int OpenClassRoomAssignment(platform::WindowHandle owner, int source, const ClassRoomKinds& kinds,
                            std::function<int(int block, int stringId)> warnGeneratedUnits = nullptr);

}  // namespace units
