#pragma once
// Scrolling by the mouse wheel: whole notches of 120, each the lines the
// user's settings give, clamped to 0..maximum.
#include <functional>

#include "platform/message.h"
#include "platform/types.h"
#include "ui/list_view.h"

namespace ui {

// The window's own vertical (horizontal) scroll bar; the window is repainted
// when the position changed. The new position (0 when maximum is not above 0).
int ScrollVertByWheel(int wheelDelta, platform::WindowHandle window, int maximum);
int ScrollHorzByWheel(int wheelDelta, platform::WindowHandle window, int maximum);
// A scroll-bar control, without repainting.
int ScrollCtlByWheel(int wheelDelta, platform::WindowHandle bar, int maximum);

// The position a wheel turn gives from current, within 0..maximum.
int WheelScrolledPosition(int wheelDelta, int current, int maximum);

// The wheel over a list pane of the blocks or units window: with the
// modifier held (Ctrl; Shift in the second units window) and a horizontal
// extent the first column goes where the wheel puts it, else the first row.
void ScrollListByWheel(const platform::Message& wheel, const ListViewState& view,
                       const std::function<void(int)>& toRow, const std::function<void(int)>& toColumn,
                       unsigned horizontalModifier = platform::mod::kControl);

}  // namespace ui
