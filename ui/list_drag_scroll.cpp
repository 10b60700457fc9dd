/*
 * Turns a press in a list pane into a dragged label and scrolls the pane when the pointer reaches
 * its edges. A drag runs from DragLeavesPressPoint through ShowDragLabel or PlaceDragLabel to
 * FollowDragLabel and AutoScrollWhileDragging, and EndDragLabel closes it. The caller's ListDrag
 * carries the state between these calls, and its active flag decides whether following and
 * scrolling do anything.
 */
#include "ui/list_drag_scroll.h"

#include <cstdlib>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_styles.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/element_row_texts.h"

namespace ui {
namespace {

// Waits in the zone for the interval to pass: true when it scrolled.
template <typename InZone, typename CanScroll, typename Scroll>
bool ScrollFromZone(platform::WindowHandle pane, ListDrag& drag, int intervalMs, InZone inZone, CanScroll canScroll,
                    Scroll scroll) {
  // Each round reads the pointer, the view and the clock afresh, because the messages dispatched
  // at the end of the round may have changed them. False lets the caller try its next zone.
  for (;;) {
    const platform::Point p = platform::ToClient(pane, platform::MouseScreenPosition());
    if (!inZone(p) || !canScroll()) return false;
    const std::uint32_t now = platform::TickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFFB to 5 it is
    // 10. All zones share lastScroll, so passing from one edge to another does not shorten the
    // wait.
    if (now - drag.lastScroll > static_cast<std::uint32_t>(intervalMs)) {
      scroll();
      drag.lastScroll = now;
      platform::RepaintNow(pane);
      return true;
    }
    if (!platform::IsKeyHeld(platform::key::kLeftButton)) return false;
    platform::DispatchPending();
  }
}

// The label's top-left corner for the pointer at a point of the pane, in
// the coordinates of the label's parent.
platform::Point LabelCorner(const ListDrag& drag, platform::Point at) {
  const platform::Point corner{at.x - drag.grab.x, at.y - drag.grab.y};
  const platform::WindowHandle parent = platform::ParentOf(drag.label);
  // The corner is already right for a child of the pane; another parent needs the detour through
  // screen coordinates.
  if (parent == drag.pane || parent == platform::kNoWindow) return corner;
  return platform::ToClient(parent, platform::ToScreen(drag.pane, corner));
}

}  // namespace

bool DragLeavesPressPoint(ListDrag& drag, platform::Point at, int halfWidth, int halfHeight) {
  if (!drag.pressed) {
    drag.pressed = true;
    drag.tried = false;
    drag.press = at;
    return false;
  }
  // One attempt per press: tried stays set until EndDragLabel clears it, even if the caller could
  // not start a drag.
  if (drag.tried || drag.active) return false;
  // The limits count as inside: with a halfWidth of 4, a move of 4 pixels does nothing and one of
  // 5 starts the attempt.
  if (std::abs(at.x - drag.press.x) <= halfWidth && std::abs(at.y - drag.press.y) <= halfHeight) return false;
  drag.tried = true;
  return true;
}

void PlaceDragLabel(platform::WindowHandle pane, ListDrag& drag, platform::Rect cell, platform::Point at) {
  if (drag.label == platform::kNoWindow) return;
  // The pane and the grab point must be set before LabelCorner, which reads both. A press at (30,
  // 25) in a cell at (20, 16) gives grab (10, 9), so a pointer at (33, 25) puts the corner at (23,
  // 16).
  drag.pane = pane;
  drag.grab = {drag.press.x - cell.left, drag.press.y - cell.top};
  drag.active = true;
  const platform::Point corner = LabelCorner(drag, at);
  platform::MoveWindowTo(drag.label, {corner.x, corner.y, corner.x + cell.Width(), corner.y + cell.Height()});
  platform::SetZOrder(drag.label, platform::ZOrder::Top);
  platform::ShowWindowAs(drag.label, platform::ShowMode::ShowNoActivate);
}

void ShowDragLabel(platform::WindowHandle pane, ListDrag& drag, platform::Rect cell, platform::Point at) {
  if (drag.label == platform::kNoWindow) return;
  PlaceDragLabel(pane, drag, cell, at);
  // With the capture the pane keeps receiving mouse moves beyond its edges, where the scroll zones
  // lie.
  platform::CaptureMouse(pane);
}

void FollowDragLabel(const ListDrag& drag, platform::Point at) {
  if (!drag.active || drag.label == platform::kNoWindow) return;
  platform::PlaceWindow(drag.label, LabelCorner(drag, at));
}

bool EndDragLabel(ListDrag& drag) {
  // Cleared even without a drag, so that a plain click also lets the next press record its own
  // point.
  drag.pressed = false;
  drag.tried = false;
  if (!drag.active) return false;
  // Cleared before the mouse is released, so a handler that runs on the release finds the drag
  // already over.
  drag.active = false;
  platform::ReleaseMouse();
  if (drag.label != platform::kNoWindow) platform::ShowWindowAs(drag.label, platform::ShowMode::Hide);
  return true;
}

void AutoScrollWhileDragging(platform::WindowHandle pane, const ListViewState& view, ListDrag& drag, bool vertical,
                             int verticalMs, bool horizontal, int horizontalMs, const ScrollListTo& scrollTo) {
  if (!drag.active || pane == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(pane);
  const int rows = 2 * view.rowHeight;
  const int cw = view.charWidth;
  if (vertical) {
    // The zones are tried in the order up, down, left, right, and the first that scrolls ends the
    // call. With rows of 16 pixels the upper zone is y from -31 to -1.
    if (ScrollFromZone(
            pane, drag, verticalMs, [&](platform::Point p) { return p.y < 0 && p.y > -rows; },
            [&] { return view.firstRow > 0; }, [&] { scrollTo(view.firstRow - 1, view.firstColumn); })) {
      return;
    }
    if (ScrollFromZone(
            pane, drag, verticalMs, [&](platform::Point p) { return p.y >= client.bottom && p.y < client.bottom + rows; },
            [&] { return view.firstRow < view.verticalExtent; }, [&] { scrollTo(view.firstRow + 1, view.firstColumn); })) {
      return;
    }
  }
  if (!horizontal) return;
  // The side zones begin inside the pane: with a character width of 8, the left one covers x from
  // -15 to 7.
  if (ScrollFromZone(
          pane, drag, horizontalMs, [&](platform::Point p) { return p.x < cw && p.x > -2 * cw; },
          [&] { return view.firstColumn > 0; }, [&] { scrollTo(view.firstRow, view.firstColumn - 1); })) {
    return;
  }
  ScrollFromZone(
      pane, drag, horizontalMs, [&](platform::Point p) { return p.x > client.right - cw && p.x < client.right + cw; },
      [&] { return view.firstColumn < view.horizontalExtent; }, [&] { scrollTo(view.firstRow, view.firstColumn + 1); });
}

void PaintDragLabel(platform::WindowHandle label, int kind, int element, int charWidth) {
  constexpr unsigned kLabelText = platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix;
  platform::PaintInfo info;
  {
    // The inner block makes the canvas go away before EndPaint ends the painting it belongs to.
    platform::Canvas canvas = platform::BeginPaint(label, info);
    const platform::Rect client = platform::ClientRect(label);
    canvas.FillRect(client, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    if (kind >= model::kSubjects && kind <= model::kTeachers) {
      services::SetSystemColours(canvas, 1);
      canvas.SelectFont(services::ShellState().fonts.listFont);
      platform::Rect text{client.left + charWidth / 2, 0, client.right, client.bottom};
      canvas.DrawText(text, ElementCellText(kind, element, false), kLabelText);
    }
  }
  platform::EndPaint(label, info);
}

}  // namespace ui
