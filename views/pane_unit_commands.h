#pragma once
// The unit commands of the editor's unit pane: they act on the unit and the
// item under the pane's cursor (one of the unit's classes, a group, the
// chain link or a relation): delete it, insert a class or a group, change
// an element of a class, take the unit out of its chain, duplicate it.

namespace views {

// 1 when the command is one of them (it ran when the pane's cursor is on a
// valid unit), else 0.
int RunEditorUnitCommand(int command);
bool IsEditorUnitCommand(int command);

}  // namespace views
