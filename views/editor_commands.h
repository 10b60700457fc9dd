#pragma once
// The commands of the timetable editor.
#include "platform/message.h"

namespace views {

// A command message of the editor: dispatched by the editor's mode, then by
// the command table. False when the editor does not answer the command.
bool OnEditorCommand(const platform::Message& m);
// Whether a command of the editor's menus (either form) or keys reaches an
// action in one of the editor's modes.
bool EditorCommandBuilt(int id);
// Shows the period-times pane while "Horas" is on and the unit list hidden.
void ShowPeriodTimesPane();

}  // namespace views
