#pragma once
// The automatic scrolling of a list pane while the mouse drags beyond one
// of its edges (a datum being moved, a range being chosen): one line or
// column towards the pointer at most every so many milliseconds.
#include <cstdint>
#include <functional>

#include "platform/types.h"
#include "ui/list_view.h"

namespace ui {

// A drag under way in a list pane.
struct ListDrag {
  bool active = false;
  std::uint32_t lastScroll = 0;  // tick count of the last automatic scroll
};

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
