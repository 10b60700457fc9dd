#pragma once
// The Left and Right arrow keys of a list whose rows a work window scrolls
// sideways with its horizontal scroll bar (control 27): they move that bar
// one field left or right and repaint the list.
#include "platform/controls.h"
#include "platform/types.h"

namespace ui {

constexpr int kWorkHorizontalBar = 27;

// The key filter to give the list (platform::SetControlKeyFilter); every
// other key goes to the list itself.
platform::ControlKeyFilter HorzArrowKeysSubclassProc(platform::WindowHandle list);

}  // namespace ui
