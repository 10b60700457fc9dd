#pragma once
// What the windows below the blocks ask of them: the units window their room
// distribution, the subjects per teacher and group their check before
// teachers are assigned by the program. The blocks register it at start-up;
// unregistered, nothing opens and nothing is checked.
#include <functional>

#include "platform/types.h"

namespace ui {

struct BlockRequests {
  // "Distribuir aulas" over the list (4 blocks, 6 units), as
  // blocks::DistributeRooms: 1 after the dialog ran, 0 when cancelled or no
  // class is concerned.
  std::function<int(platform::WindowHandle owner, int listKind, bool preset)> distributeRooms;
  // The questions before the program assigns teachers to the blocks' entries
  // (subjects that cannot fit or may be wrongly given, teachers not fixed),
  // as blocks::CheckAssignmentsBeforeAutoAssign over the class lists and
  // index the caller built: 0 when the assignment may go on, 1 when the user
  // stopped it.
  std::function<int(platform::WindowHandle owner)> checkAssignments;
};
BlockRequests& BlockWindows();

}  // namespace ui
