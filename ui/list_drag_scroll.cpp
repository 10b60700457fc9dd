#include "ui/list_drag_scroll.h"

#include "platform/message.h"
#include "platform/os.h"
#include "platform/window.h"

namespace ui {
namespace {

// Waits in the zone for the interval to pass: true when it scrolled.
template <typename InZone, typename CanScroll, typename Scroll>
bool ScrollFromZone(platform::WindowHandle pane, ListDrag& drag, int intervalMs, InZone inZone, CanScroll canScroll,
                    Scroll scroll) {
  for (;;) {
    const platform::Point p = platform::ToClient(pane, platform::MouseScreenPosition());
    if (!inZone(p) || !canScroll()) return false;
    const std::uint32_t now = platform::TickCount();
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

}  // namespace

void AutoScrollWhileDragging(platform::WindowHandle pane, const ListViewState& view, ListDrag& drag, bool vertical,
                             int verticalMs, bool horizontal, int horizontalMs, const ScrollListTo& scrollTo) {
  if (!drag.active || pane == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(pane);
  const int rows = 2 * view.rowHeight;
  const int cw = view.charWidth;
  if (vertical) {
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
  if (ScrollFromZone(
          pane, drag, horizontalMs, [&](platform::Point p) { return p.x < cw && p.x > -2 * cw; },
          [&] { return view.firstColumn > 0; }, [&] { scrollTo(view.firstRow, view.firstColumn - 1); })) {
    return;
  }
  ScrollFromZone(
      pane, drag, horizontalMs, [&](platform::Point p) { return p.x > client.right - cw && p.x < client.right + cw; },
      [&] { return view.firstColumn < view.horizontalExtent; }, [&] { scrollTo(view.firstRow, view.firstColumn + 1); });
}

}  // namespace ui
