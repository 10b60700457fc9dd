#pragma once
// The editor's grid windows (ProgHorVerEdi).
#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

bool RegisterEditorGridClass();
// Paints what the grid shows now: the current element in the active grid,
// the room of a room assignment, a search result, the pinned timetable or
// the second timetable in the other.
void PaintGridContents(platform::WindowHandle grid, platform::Canvas& canvas);
// Whether a drag from the start point may begin: on the cursor cell of the
// active grid, with a valid cursor unit, no move under way and a consistent
// timetable. row and column receive the start cell.
bool DragMayStart(platform::WindowHandle grid, platform::Point start, int& row, int& column);

}  // namespace views
