#pragma once
// Which items of the editor's menus are offered and which carry a check
// mark: nothing that changes units during a move, no unit command without a
// unit, no search of another kind's timetable. Items whose commands the
// editor does not carry out stay greyed.
#include "platform/types.h"

namespace views {

// The availability rules on the editor's menu; run at every painting of a
// grid and after the commands that change the state.
void UpdateEditorMenuStates();
// The same rules on the context menu before it opens.
void UpdateEditorContextMenu(platform::MenuHandle menu);
void UpdateEditorCheckMarks();

}  // namespace views
