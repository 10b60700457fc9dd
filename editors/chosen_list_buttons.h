#pragma once
// The buttons of the dialogs that build a list of chosen fields.
#include "platform/types.h"

namespace editors {

// 99 enabled when list 202 has rows, 203 when a row of it is selected, and,
// in a dialog with a control 204, list 202 itself when it has rows.
void EnableListDialogButtons(platform::WindowHandle dialog);

}  // namespace editors
