#pragma once
// The timetable views: "Ver horarios" shows the placed week of one subject,
// group, room or teacher, or the free elements of every cell, as the printed
// timetable would show them.
#include "platform/types.h"

namespace views {

// Registers the window classes of the view and of the editor; false when one
// failed.
bool RegisterViewWindowClasses();
// Lets the week grids outside the editor (the data window's timetable pane)
// draw the units of an element's cells as the editor does.
void RegisterTimetableCellPainter();
// Command 1149: builds the working timetable and opens the view as the work
// window; kNoWindow when nothing was opened. In view-only mode the view is
// the program's only usable window, and closing it ends the program.
platform::WindowHandle OpenTimetableView(bool viewOnly);
// Command 1143 "Ver/Editar horario": builds the working timetable and opens
// the timetable editor as the work window; kNoWindow when nothing was opened.
platform::WindowHandle OpenTimetableEditor();
// Lets the other windows ask the editor's next opening for an element, a
// cell or a unit, and read the unit its cursor last stood on
// (ui/editor_requests.h).
void RegisterEditorRequests();
// Lets the room assignment window's kept choice of rooms follow the
// deletion of a room.
void RegisterRoomDeletionFollower();
// The next opening of the editor shows the kind (1..3) with the element as
// its current element.
void SetEditorOpening(int kind, int element);
// The next opening of the editor shows every period with the cursor on the
// cell of the day and period.
void SetEditorOpeningCell(int day, int period);
// The next opening of the editor goes to the unit on the kind (0..3; any
// other value: teachers): its element, its cell, and for a unit not placed
// the unit list on it. A negative unit is one the units window hands over.
void SetEditorUnitToShow(int unit, int kind);
// The unit the editor's cursor last stood on; negative while the editor
// asks the units window to show it ("Ir a Unidades").
int EditorLastUnit();
void SetEditorLastUnit(int unit);
// Command 1144 "Edición horizontal": the same editor with the weeks of every
// subject, group, room and teacher in four stacked grids; kNoWindow when
// nothing was opened.
platform::WindowHandle OpenHorizontalEditor();
// "Asignación visual de aulas": builds the working timetable and opens the
// room assignment window as the work window; kNoWindow when nothing was opened.
platform::WindowHandle OpenRoomAssignmentWindow();
// "Grabar como mínimo I..." (tag choice 0) and "... III..." (2), of the
// editors and of the main window, over the working timetable the caller
// built: the save-as dialog of the timetable file with the name of the gap
// totals proposed in the folder of the open file (the program folder when
// there is none); "No hay unidades" without units.
void SaveAsResultFile(int tagChoice);

}  // namespace views
