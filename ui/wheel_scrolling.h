#pragma once
// Scrolling by the mouse wheel: whole notches of 120, each the lines the
// user's settings give, clamped to 0..maximum.
#include "platform/types.h"

namespace ui {

// The window's own vertical (horizontal) scroll bar; the window is repainted
// when the position changed. The new position (0 when maximum is not above 0).
int ScrollVertByWheel(int wheelDelta, platform::WindowHandle window, int maximum);
int ScrollHorzByWheel(int wheelDelta, platform::WindowHandle window, int maximum);
// A scroll-bar control, without repainting.
int ScrollCtlByWheel(int wheelDelta, platform::WindowHandle bar, int maximum);

// The position a wheel turn gives from current, within 0..maximum.
int WheelScrolledPosition(int wheelDelta, int current, int maximum);

}  // namespace ui
