#pragma once
// "Buscar posibilidad" of the meeting finder's dialog.
#include "platform/types.h"

namespace tutorships {

// Asks which rows to cover, searches a cover under the progress box (the
// rows then stand in the search's order, rowsSorted is set) and tells how
// far it got. Nothing happens when no row is chosen.
void RunMeetingCoverCommand(platform::WindowHandle finder, bool& rowsSorted);

}  // namespace tutorships
