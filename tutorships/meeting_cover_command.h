#pragma once
// "Buscar posibilidad" and "Ignorar Profesores" of the meeting finder's
// dialog.
#include "platform/types.h"

namespace tutorships {

// Asks which rows to cover, then, at the meeting cell (or for blocks),
// searches a cover under the progress box (the rows then stand in the
// search's order, rowsSorted is set) and tells how far it got; for a unit
// without a cell it scans every cell of the week. Nothing happens when no
// row is chosen.
void RunMeetingCoverCommand(platform::WindowHandle finder, bool& rowsSorted);
// Asks which rows to cover, then searches the teachers whose absence from
// the meeting lets those rows be covered.
void RunTeachersToLeaveOutCommand(platform::WindowHandle finder);

}  // namespace tutorships
