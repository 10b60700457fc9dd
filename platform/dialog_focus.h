#pragma once
// Which control of a dialog holds its keyboard focus, as the dialog's own
// buttons ask when Return reaches them.
#include "platform/types.h"

namespace platform {

// Whether the control holds the dialog's keyboard focus (the control the
// dialog gives keys to, whether or not the dialog is the active window).
bool ItemFocused(WindowHandle dialog, int id);

}  // namespace platform
