#pragma once
// The cursor, search and colour commands of the distribution grids.

namespace departments {

// "Fin fila cursor" (act 1) and its test for the menu (act 0): 1 when the
// cursor went, or would go, to the last cell of its row.
int MoveCursorToRowEnd(int act);
// "Buscar asignatura..." (F2) in the focused grid.
void SearchSubjectInGrid();
// "Buscar profesor..." (Ctrl+F2) in the grid of the teacher rows.
void SearchTeacherInGrid();
// "Anterior nota" (2520) and "Siguiente nota" (2521).
void GoToAdjacentNote(int command);
// The pick list's department at the top of the grids.
void ScrollGridsToDepartment(int department);
// The colour slot of the element under the cursor (bits 0-5) and its
// colour table (bits 6-7), or -1.
int CursorColourSlot();
// "Editar color cursor...".
void EditCursorColour(int command);

}  // namespace departments
