#pragma once
// "Buscar posibilidad" of a meeting unit without a cell: the scan of every
// cell of the week under the progress box, then the grid of its outcome
// ("Casillas reunión: válidas verdes", CasillasEtcp).
#include "platform/types.h"

namespace tutorships {

// Scans the week for the rows chosen, brings the finder back to no cell and
// shows the grid, from which the meeting unit can get its fictitious
// subject.
void RunMeetingCellScan(platform::WindowHandle finder);

}  // namespace tutorships
