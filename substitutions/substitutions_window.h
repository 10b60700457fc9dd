#pragma once
// The substitutions window's own routines, shared by its files: the frame
// (substitutions_window.cpp), the list pane (substitution_list_pane.cpp)
// with its row painter (substitution_row_painter.cpp), the strip of
// information panes (substitution_status_panes.cpp), the commands
// (substitution_commands.cpp and the files beside it) and the menu states
// (substitution_menus.cpp).
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "substitutions/substitution_cell_walk.h"
#include "substitutions/substitutions_window_state.h"

namespace substitutions {

// ---- The frame.
std::intptr_t ProgHorSustitWndProc(const platform::Message& message);
void CloseSubstitutionsWindow();
// Closes the window and opens it again on the data now in memory.
void ReopenSubstitutionsWindow();
// Rebuilds the list keeping the cursor on the current record, sets the
// scroll bars and repaints; closes the window when out of memory.
void RepaintSubstitutionList();
// Empties the criteria and puts the view at the top left.
void ResetSubstitutionSelection();

// ---- The list pane.
std::intptr_t ProgHorSusLisWndProc(const platform::Message& message);
std::intptr_t ProgDatCasWndProc(const platform::Message& message);
bool HasSubstitutionCursor();
// Whether the context menu preference is on for this window.
bool SubstitutionContextMenusOn();
// Repaints the cursor's row and the panes of the cursor cell.
void RepaintSubstitutionCursorRow();
// The record of the cursor row, 0 without a cursor.
int CursorRecord();
// The cell under the cursor (kind 9 without a cursor).
SubstitutionCell CursorCell();
// The current record (the header's current index + 1).
int CurrentRecord();
void SetCurrentRecord(int record);
// Moves the cursor to (column, row) counted from the first shown ones.
void MoveSubstitutionCursor(int column, int row);
// Puts the cursor on a list position and a list column, scrolling the least
// that shows them.
void PutSubstitutionCursor(int position, int column);
void ScrollSubstitutionsToRow(int row);
void ScrollSubstitutionsToColumn(int column);
// The cell sizes follow the list font and the stored width and height
// (clamped); the shown rows and columns follow the pane.
void MeasureSubstitutionsList();
void UpdateSubstitutionScrollBars();
void RepaintSubstitutionsPane();
// Shows the cell's tip at the pane cell (no tip for kind 9 and cells
// without element).
void ShowSubstitutionCellTip(int column, int row);

// ---- The row painter.
// Paints the row of the record at the pane row; the cursor row also shows
// the cursor cell in the panes.
void DrawSubstitutionRow(platform::Canvas& canvas, int record, int row, bool isCursorRow);
// The panes 3 to 6 of the cursor cell.
void ShowCursorCellPanes();
// What a cell shows (UTF-8): the date as day and month, the type, an
// excursion's "Excursión" or "No", an element's abbreviation.
std::string SubstitutionCellText(const SubstitutionCell& cell);
// The element kind of a cell that shows an element; -1 for the others.
int SubstitutionCellElementKind(const SubstitutionCell& cell);

// ---- The strip of information panes.
void LayoutSubstitutionPanes(int width);
void PaintSubstitutionPanes(platform::Canvas& canvas);
// The order pane and the description pane share one place: the one hidden
// under the other (the order while the cursor's element is described).
int CoveredPane();
void SetPaneText(int pane, const std::string& text);
const std::string& PaneText(int pane);
// Panes 4 (or the exchange text), 2, 0, 1 and 3 and the menu state.
void RepaintStatusPanes();
// String id in the status bar; 1 the title with the criteria (also the
// window's title).
void SetStatusHelp(int id);
void ShowSubstitutionStatusTip(platform::Point point, int action);
void ShowSubstitutionMenuHelp(const platform::Message& message);

// ---- Commands.
void DispatchSubstitutionCommand(int id);
bool SubstitutionCommandBuilt(int id);
// The exchange of substitutes.
void StartExchange(const SubstitutionCell& cell, int record);
// 1 when the exchange changed the records.
int ApplyExchange(int targetRecord, int targetColumn);
void CancelExchange();
bool InExchange();

// ---- Menu states.
// Whether the command is greyed now (not built, or its rule says so).
bool IsSubstitutionCommandGreyed(int id);
void UpdateSubstitutionMenus();
void UpdateSubstitutionContextMenu(platform::MenuHandle menu);
void UpdateSubstitutionMenuChecks();

// ---- The highlight dialog (ElijaResaltado): 1 Aceptar, -1 Cancelar.
int RunHighlightValueDialog(platform::WindowHandle owner);

}  // namespace substitutions
