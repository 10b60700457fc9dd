#pragma once
// The commands and menu states that the horizontal form answers in its own
// way; the editor's dispatch asks these first while the form is open.
#include "platform/types.h"

namespace views {

// Alt+Left, Alt+Right scroll a column; Left, Right move the cursor column
// (scrolling at the edges). They act in every mode.
bool RunHorizontalColumnCommand(int command);
// The form's own entries of the command table; true when the command was
// taken.
bool RunHorizontalTableCommand(int command);
// Whether the form has a command of its own, column or table, for the id.
bool IsHorizontalCommand(int command);
// Whether the form rules on the menu item; its availability then.
bool HorizontalItemAvailable(int id, bool normal, bool& available);
void UpdateHorizontalCheckMarks(platform::MenuHandle menu);

}  // namespace views
