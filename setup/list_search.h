#pragma once
// The search of a dialog's element list whose rows name their elements
// (first character of the abbreviation, then the element number).
#include "platform/types.h"

namespace setup {

// Asks for a text and selects the first row from the caret on whose element
// holds it, as a selection change; the row, or -1 when none.
int SelectListItemFrom(platform::WindowHandle dialog, int listId, int kind);

}  // namespace setup
