#pragma once
// The font a control shows its own text in (edits, statics, buttons, the
// text rows of lists): the template's font until a font is given.
#include "platform/canvas.h"
#include "platform/types.h"

namespace platform {

void SetControlFont(WindowHandle control, const Font& font);
bool ControlUsesFont(WindowHandle control, const Font& font);

}  // namespace platform
