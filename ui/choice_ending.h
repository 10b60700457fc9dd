#pragma once
// How the last choice dialog of a field ended: the field editor moves on to
// the next field when it was closed with the Enter key.
#include "platform/types.h"

namespace ui {

// 1 when the last choice dialog ended with Enter (the field editor also
// sets its own value while Enter prompted the dialog).
int& ChoiceClosedWithEnter();

// Ends a choice dialog with its result; ChoiceClosedWithEnter tells whether
// the command was the Enter key's (1).
void EndChoice(platform::WindowHandle dialog, int command, int result);

}  // namespace ui
