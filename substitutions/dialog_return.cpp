/*
 * Makes Return step through a dialog: its default command becomes kReturnOnControl, and the dialog
 * answers that command by calling MoveFocusToNextControl.
 */
#include "substitutions/dialog_return.h"

#include "platform/dialog.h"
#include "platform/window.h"

namespace substitutions {

void LetReturnMoveFocus(platform::WindowHandle dialog) { platform::SetDefaultButtonId(dialog, kReturnOnControl); }

void MoveFocusToNextControl(platform::WindowHandle dialog) {
  const platform::WindowHandle next = platform::NextTabItem(dialog, platform::FocusedWindow());
  if (next != platform::kNoWindow) platform::GiveFocus(next);
}

}  // namespace substitutions
