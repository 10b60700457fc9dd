/*
 * Turns wheel movement into new scroll positions. WheelScrolledPosition does the arithmetic for
 * every entry point; they differ in what follows: a window's own bar is moved and its window
 * repainted, a scroll-bar control is just moved, and a list pane hands the new first row or column
 * to a callback.
 */
#include "ui/wheel_scrolling.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/window.h"

namespace ui {
namespace {

constexpr int kNotch = 120;

int ScrollWindowBar(int wheelDelta, platform::WindowHandle window, platform::ScrollBarKind kind, int maximum) {
  if (maximum <= 0) return 0;
  const int current = platform::ScrollBarOf(window, kind).position;
  const int position = WheelScrolledPosition(wheelDelta, current, maximum);
  // At either end the position often stays the same, and then neither the bar nor the window is
  // touched.
  if (position != current) {
    platform::SetScrollBarPosition(window, kind, position);
    platform::InvalidateWindow(window, true);
  }
  return position;
}

}  // namespace

int WheelScrolledPosition(int wheelDelta, int current, int maximum) {
  const int notches = wheelDelta / kNotch;  // less than a notch does nothing
  // A positive delta lowers the position: 240 at 3 lines a notch takes 10 to 10 - 2 * 3 = 4. A
  // negative maximum counts as 0, which keeps the clamp's bounds in order.
  return std::clamp(current - notches * platform::WheelScrollLines(), 0, std::max(maximum, 0));
}

int ScrollVertByWheel(int wheelDelta, platform::WindowHandle window, int maximum) {
  return ScrollWindowBar(wheelDelta, window, platform::ScrollBarKind::Vertical, maximum);
}

int ScrollHorzByWheel(int wheelDelta, platform::WindowHandle window, int maximum) {
  return ScrollWindowBar(wheelDelta, window, platform::ScrollBarKind::Horizontal, maximum);
}

int ScrollCtlByWheel(int wheelDelta, platform::WindowHandle bar, int maximum) {
  if (maximum <= 0) return 0;
  const int current = platform::ScrollControlPosition(bar);
  const int position = WheelScrolledPosition(wheelDelta, current, maximum);
  if (position != current) platform::SetScrollControlPosition(bar, position);
  return position;
}

void ScrollListByWheel(const platform::Message& wheel, const ListViewState& view,
                       const std::function<void(int)>& toRow, const std::function<void(int)>& toColumn,
                       unsigned horizontalModifier) {
  // With nothing to scroll sideways the modifier is ignored and the wheel moves the rows.
  if ((wheel.modifiers & horizontalModifier) != 0 && view.horizontalExtent > 0) {
    toColumn(WheelScrolledPosition(wheel.wheelDelta, view.firstColumn, view.horizontalExtent));
  } else {
    toRow(WheelScrolledPosition(wheel.wheelDelta, view.firstRow, view.verticalExtent));
  }
}

}  // namespace ui
