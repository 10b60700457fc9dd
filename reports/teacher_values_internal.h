#pragma once
// What the frame, the grid pane, the selection and the dialogs of
// "Valores en horario de los Profesores" share.
#include <algorithm>

#include "platform/types.h"
#include "services/shell_state.h"

namespace reports {

struct TeacherValuesState {
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle pane = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  int selectionCount = 0;  // 0: no selection active; else the teachers selected
  int presenceBits = 0;    // which of the mark bits 0-4 some teacher carries
};
TeacherValuesState& TeacherValues();

// The character width of the grid's font.
inline int ValuesGridCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// The grid: the selected row's position and teacher (the current teacher),
// the selected column's key; the cell of a teacher and column key brought
// into view and selected; the selected cell moved within the visible ones.
int SelectedValuesPosition();
int CurrentValuesTeacher();
int SelectedValueColumn();
void SelectValuesCell(int teacher, int columnKey);
void MoveValuesGridSelection(int column, int row);

// The grid pane (ProgHorCuadroVal).
bool RegisterTeacherValuesPane();
// The 56 header buttons of the pane, in the variable-pitch font; the corner
// one ("Prof.") shown over the teacher column.
void CreateValuesHeaderButtons(platform::WindowHandle pane);
void PaintValuesGridRow(platform::WindowHandle pane, int row, bool selected);

// The teacher selection: bit 0 of each teacher's mark byte, active while the
// selection count is not 0.
bool IsTeacherSelected(int teacher);
bool IsTeacherSelectedOrCurrent(int teacher);
void RecomputeValuesSelectionPresence();
// Extends the selection from the selected row to the target position: with
// Shift every row passed is flipped, with Ctrl the selected row alone.
void ExtendValuesSelection(int target, unsigned modifiers);
void ShowValuesSelectionCount();
// The selection commands of the frame's menu; false for another command.
bool OnValuesSelectionCommand(int id);
bool ValuesSelectionCommandBuilt(int id);

// "Columnas a ver...": 1 when accepted, -1 when cancelled; then the shown
// columns follow the choice.
int RunValueColumnsDialog(platform::WindowHandle owner);
void RebuildValuesColumnKeys();

// "Poner valor a selección en Datos...": true when values were set (the
// window is then to be opened again).
bool SetValuesOfSelection(platform::WindowHandle owner);
// Whether the command applies to the column: not for "HuIII", "HDIII",
// "SeOcu" and the search cells.
bool IsSettableValueColumn(int column);

}  // namespace reports
