#pragma once
// The numeric edits of the condition dialogs: an edit with its up-down
// control, a range and the field's neutral value. Typed numbers are never
// refused: they are clamped to the range when the edit loses the focus and
// again when the dialog reads them; an edit whose number differs from the
// neutral value is painted in the colours of values not by default.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace editors {

struct NumberEdit {
  int edit;
  int upDown;
  int low;
  int high;
  int digits;
  int neutral;
};

// Limit, range and value; the up-down control (0: none) follows the edit.
void SetUpNumberEdit(platform::WindowHandle dialog, const NumberEdit& e, int value);
// The number typed, clamped to the range (an empty edit reads the low end).
int TypedNumber(platform::WindowHandle dialog, const NumberEdit& e);
// On the edit's loss of focus, writes back the clamped number when it differs
// from what was typed.
void ClampTypedNumber(platform::WindowHandle dialog, const NumberEdit& e);
// The colours of a value not by default when the edit's number differs from
// its neutral value: 1 when info was filled.
std::intptr_t PaintNumberEdit(platform::WindowHandle dialog, const NumberEdit& e, platform::ControlColourInfo* info);
// Fills info with the colours of values not by default: 1 when filled.
std::intptr_t PaintValueNotByDefault(platform::ControlColourInfo* info);

}  // namespace editors
