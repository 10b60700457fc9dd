#pragma once
// The automatic scrolling of a list pane while a mouse button is held with
// the pointer just outside it: within two rows above or below the pane the
// list moves one row towards the pointer at most every 50 ms, within a
// margin's width left or right of it one column at most every 200 ms. Only
// a press in the pane's client area starts it (not one on its scroll bars),
// and a timer of the pane keeps checking while the button stays held.
#include <cstdint>

#include "platform/types.h"
#include "ui/list_drag_scroll.h"
#include "ui/list_view.h"

namespace ui {

constexpr int kEdgeScrollTimer = 0x4553;  // the pane's timer id
constexpr int kEdgeScrollRowMs = 50;
constexpr int kEdgeScrollColumnMs = 200;

struct EdgeScroll {
  std::uint32_t lastScroll = 0;  // tick count of the last automatic scroll
  bool pressed = false;          // the left button went down in the pane and its timer runs
};

// The left button went down in the pane: the timer starts.
void StartEdgeScroll(platform::WindowHandle pane, EdgeScroll& edge);
// Called after the pane is painted and on its timer: once the button is up
// the timer stops; while it is held the list scrolls one step when the
// pointer is in a zone and the interval has passed.
void ScrollAtPaneEdges(platform::WindowHandle pane, const ListViewState& view, EdgeScroll& edge, const ScrollListTo& scrollTo);

}  // namespace ui
