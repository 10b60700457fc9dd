#pragma once
// Enabling a window's own scroll bar: a disabled bar stays shown but takes
// no input (a frozen pane keeps its bar in view).
#include "platform/types.h"
#include "platform/window.h"

namespace platform {

void EnableWindowScrollBar(WindowHandle window, ScrollBarKind bar, bool enabled);
bool WindowScrollBarEnabled(WindowHandle window, ScrollBarKind bar);

}  // namespace platform
