#pragma once
// Return in the substitution dialogs: on the Aceptar button it accepts, on
// any other control it moves the focus to the next control.
#include "platform/types.h"

namespace substitutions {

// The command Return sends while the focus is not on a push button.
constexpr int kReturnOnControl = 9990;
// Makes Return on a control send kReturnOnControl.
void LetReturnMoveFocus(platform::WindowHandle dialog);
void MoveFocusToNextControl(platform::WindowHandle dialog);

}  // namespace substitutions
