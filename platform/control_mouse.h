#pragma once
// A control's mouse filter that also hears the right button.
#include "platform/controls.h"

namespace platform {

// As SetControlMouseFilter, the filter also given the right-button presses
// over the control (RightButtonDown).
void SetControlMouseFilterWithRightButton(WindowHandle control, ControlMouseFilter filter);

}  // namespace platform
