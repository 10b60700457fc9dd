#pragma once
// A datum dragged in a list pane with the left button: the press point,
// the start once the pointer has moved far enough from it, the label (a
// hidden child of the pane) that follows the pointer while the pane holds
// the mouse, and the automatic scrolling of the pane while the mouse drags
// beyond one of its edges: one line or column towards the pointer at most
// every so many milliseconds.
#include <cstdint>
#include <functional>

#include "platform/types.h"
#include "ui/list_view.h"

namespace ui {

// A drag in a list pane.
struct ListDrag {
  bool active = false;           // a datum is being dragged: the label shows
  std::uint32_t lastScroll = 0;  // tick count of the last automatic scroll
  bool pressed = false;          // the press point is recorded
  bool tried = false;            // this press already tried to start a drag
  platform::Point press;
  platform::Point grab;          // the press point inside the label
  platform::WindowHandle label = platform::kNoWindow;
  platform::WindowHandle pane = platform::kNoWindow;  // whose client coordinates the points are in
};

// A move with the left button held: the first records the press point; a
// later one farther than the half measures from it (in either direction)
// returns true, once per press: the caller then tries to start the drag.
bool DragLeavesPressPoint(ListDrag& drag, platform::Point at, int halfWidth, int halfHeight);
// The drag starts: the label takes the cell where the button went down,
// moves under the pointer keeping the press point's place inside it (all in
// the pane's coordinates, whatever window the label is a child of) and
// shows; ShowDragLabel also has the pane capture the mouse.
void PlaceDragLabel(platform::WindowHandle pane, ListDrag& drag, platform::Rect cell, platform::Point at);
void ShowDragLabel(platform::WindowHandle pane, ListDrag& drag, platform::Rect cell, platform::Point at);
// The label follows the pointer (pane coordinates).
void FollowDragLabel(const ListDrag& drag, platform::Point at);
// The button went up: the press is forgotten and, when a datum was being
// dragged, the mouse is released and the label hidden; true then.
bool EndDragLabel(ListDrag& drag);

// The label's paint: the element's cell text in the highlight colours, half
// a character in; only the highlight for a kind that is not an element.
void PaintDragLabel(platform::WindowHandle label, int kind, int element, int charWidth);

// Moves the list's first row and column (the caller repaints and sets the
// scroll bars).
using ScrollListTo = std::function<void(int firstRow, int firstColumn)>;

// Nothing without a drag. With `vertical`, while the pointer lies less than
// two rows above (below) the pane and the list is not at its top (last
// row), and with `horizontal` while it lies within a character width of the
// left (right) edge and the list is not at its first (last) column: once the
// interval has passed since the last automatic scroll it scrolls one step
// and returns; until then it waits while the primary button stays held.
void AutoScrollWhileDragging(platform::WindowHandle pane, const ListViewState& view, ListDrag& drag, bool vertical,
                             int verticalMs, bool horizontal, int horizontalMs, const ScrollListTo& scrollTo);

}  // namespace ui
