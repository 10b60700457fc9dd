#pragma once
// The drag of a work window's split bar. Pressing a bar records its id in
// ShellState().draggedBar and gives the mouse to the work window; the work
// window then moves the bar with the mouse and, on release, ends the drag and
// lays itself out at the new line.
#include "platform/message.h"

namespace services {

// While the bar `barId` is dragged and `m.window` holds the mouse, the
// horizontal bar (4 pixels high, across the client area) follows the
// pointer's line.
void FollowDraggedSplitBar(const platform::Message& m, int barId);

// The button's release: when `barId` was being dragged the drag ends, the
// mouse is freed and true is returned; otherwise nothing changes.
bool EndSplitBarDrag(int barId);

// "Subir barra" and "Bajar barra": the split line a pixel up (step -1) or
// down (step 1) while it stays a line away from the client area's top and
// bottom; true when it moved.
bool StepSplitBar(int& splitter, int step, int lineHeight, int clientHeight);

}  // namespace services
