#pragma once
// The stepping commands of the editor: the cursor item of the unit pane
// (1641-1644) and the cursor cell (1645-1648), the only commands besides
// F9 and Escape that a unit move admits.

namespace views {

// 1 when the command is one of the stepping commands (handled, or with
// nothing to do), else 0.
int EditorNavigationCommand(int command);
bool IsEditorNavigationCommand(int command);

}  // namespace views
