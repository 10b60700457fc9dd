/*
 * Scrolls a list pane step by step while the left button, pressed in it, is held just outside its
 * edges. StartEdgeScroll sets the timer going, and ScrollAtPaneEdges then either stops it or
 * applies the step that StepAt finds, both through the caller's EdgeScroll.
 */
#include "ui/list_edge_scroll.h"

#include "platform/button_wait.h"
#include "platform/os.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kZoneRows = 2;

struct EdgeStep {
  int rows = 0;
  int columns = 0;
  int intervalMs = 0;
};

// The step the pointer's place asks for: none inside the pane or far from it.
EdgeStep StepAt(platform::Point p, const platform::Rect& client, const ListViewState& view) {
  const int zone = kZoneRows * view.rowHeight;
  const int margin = view.leftMargin;
  // Rows are tested before columns, so a pointer off a corner moves rows only.
  if (p.y < 0 && p.y >= -zone && view.firstRow > 0) return {-1, 0, kEdgeScrollRowMs};
  if (p.y >= client.bottom && p.y < client.bottom + zone && view.firstRow < view.verticalExtent) return {1, 0, kEdgeScrollRowMs};
  if (p.x < 0 && p.x >= -margin && view.firstColumn > 0) return {0, -1, kEdgeScrollColumnMs};
  if (p.x >= client.right && p.x < client.right + margin && view.firstColumn < view.horizontalExtent) {
    return {0, 1, kEdgeScrollColumnMs};
  }
  return {};
}

}  // namespace

void StartEdgeScroll(platform::WindowHandle pane, EdgeScroll& edge) {
  // Without a timer pressed stays false, and ScrollAtPaneEdges does nothing.
  edge.pressed = pane != platform::kNoWindow && platform::StartTimer(pane, kEdgeScrollTimer, kEdgeScrollRowMs);
}

void ScrollAtPaneEdges(platform::WindowHandle pane, const ListViewState& view, EdgeScroll& edge, const ScrollListTo& scrollTo) {
  if (!edge.pressed || pane == platform::kNoWindow) return;
  if (!platform::PrimaryButtonDown()) {
    platform::StopTimer(pane, kEdgeScrollTimer);
    edge.pressed = false;
    return;
  }
  const EdgeStep step = StepAt(platform::ToClient(pane, platform::MouseScreenPosition()), platform::ClientRect(pane), view);
  if (step.intervalMs == 0) return;
  const std::uint32_t now = platform::TickCount();
  // The timer ticks at the row interval, so a column step passes here only about every fourth
  // tick. Nothing is recorded on a refusal.
  if (now - edge.lastScroll < static_cast<std::uint32_t>(step.intervalMs)) return;
  edge.lastScroll = now;
  scrollTo(view.firstRow + step.rows, view.firstColumn + step.columns);
}

}  // namespace ui
