#pragma once
// The units window's own routines, shared by its files: the frame
// (units_frame.cpp), its opening and refresh (units_opening.cpp), the list
// pane (units_list_pane.cpp) and its row painter (unit_row_painter.cpp), the
// info area (units_info_area.cpp), the tool bar (units_tool_bar.cpp), the
// command table (units_command_table.cpp) with its actions, and the menu
// state (units_menu_state.cpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "ui/type_ahead.h"
#include "model/model.h"
#include "units/links/unit_words.h"
#include "units/window/units_window_state.h"

namespace units {

// ---- The frame.
std::intptr_t ProgHorUniWndProc(const platform::Message& message);
// The tool bar takes 28 pixels when shown, three lines of the info area
// follow, the list pane takes the rest above the status bar.
void LayoutUnitsWindow(platform::Size client);
// Closes the window and opens it again (a file was read, an undo restored
// the data).
void ReopenUnitsWindow();
// Parks the active criteria and the list's view in the model's header (the
// error selection is parked as no criteria), and the shown second list's
// view words.
void ParkUnitsSelection();
// Sends the window its close message.
void CloseUnitsWindow();
// The system command of a units frame: minimising it minimises the program.
std::intptr_t MinimiseWithProgram(const platform::Message& message);

// ---- The list pane.
std::intptr_t ProgHorUniLisWndProc(const platform::Message& message);
// The unit under the cursor, 0 with no cursor; the item under it.
int CursorUnit();
// The cursor unit when it is valid; 0 after "La unidad es no válida".
int ValidCursorUnit();
// Repaints the cursor's row with the cursor where it is.
void RepaintCursorRow();
struct CursorItem {
  int unit = 0;
  int kind = -10;  // model::UnitListItemKind, -10 with no cursor
  int value = 0;
  const std::uint8_t* address = nullptr;
};
CursorItem ItemAtCursor();
// Whether the cursor stands on a row of the list.
bool HasCursor();
// The cell under a point of the pane, counted from the first shown column
// and row: false outside the shown cells and rows of the list.
bool PaneCellAtPoint(platform::Point point, int& column, int& row);
// Moves the cursor to (column, row) counted from the first shown ones.
void MoveListCursor(int column, int row);
// Writes the cursor's row and unit into fields 14 and 15 and refreshes the
// commands' availability.
void ShowCursorPosition();
// Puts the cursor on a list row (scrolling to show it), repaints the pane
// and sets its scroll bars.
void PutCursorOnListRow(int row);
// The first shown column or row becomes the given one (clamped).
void ScrollToColumn(int column);
void ScrollToRow(int row);
// The sizes of the cells and the shown rows and columns follow the list
// font and the stored column width and row height.
void MeasureUnitsList();
void RepaintUnitsPane();
// A unit grew: the list's horizontal extent follows when it is now the
// longest.
void UpdateLongestUnitExtent(int unit);

// ---- The items of a unit's row, column by column, the past-end item last.
struct RowItem {
  int kind = -2;
  int value = 0;
  const std::uint8_t* address = nullptr;
};
std::vector<RowItem> UnitRowItems(int unit);
// A typed character on an element or placement cell: the cursor goes to
// the next (backwards: previous) cell of that kind whose element begins with
// it, or whose day digit it is; notice 181 when none.
void JumpByTyping(int character, int kind, bool backwards);
// The cell of a list that such a character jumps to from the view's cursor;
// row -1 after notice 181 when none.
ui::ListCellPosition FindTypedCell(int character, int kind, bool backwards, const model::SelectionList& list,
                                   const ui::ListViewState& view);
// Puts the cursor on the cell, scrolling to show it.
void MoveCursorToCell(int row, int column);
// Posts "Editar elemento cursor" to the window.
void PostEditCursorItem();

// ---- The searches of the list.
// "Buscar...": the element or mark chosen in ElijaBusqueda, from the row;
// notice 181 when no later (earlier) cell has it.
void SearchUnitsForElement(int row);
// The next (or, with the search backwards, previous) class without room
// after the cell; 1 when the cursor moved there.
int SearchClassWithoutRoom(int row, int column);
// The room of the unit's first class with the subject and teacher, -1.
int RoomOfSubjectTeacher(int unit, int subject, int teacher);
// Whether the unit and its chain's units with a class of the subject and
// teacher are more than the minimum of hours (always with minimum 0).
bool ChainHasMoreHours(int unit, int subject, int teacher, int minimumHours);

// ---- Dragging an element (the mouse form of "Mover o copiar as-pr-au o gr...").
// The hidden label inside the pane, made with the window.
void CreateDragLabel();
// A move with the left button held: the press point, the pick once the
// pointer leaves it, the label following the pointer, the scrolling.
void DragElementTo(platform::Point at);
// The button went up: the dragged element is dropped on the cell there.
void DropDraggedElement(platform::Point at);
// The pane scrolls while the pointer drags near its edges.
void AutoScrollDraggedList();
// The element picked (kind and value in the window's state, with its class)
// dropped on the item at the absolute column of the unit's row: with Shift a
// dragged subject becomes the subject of the class there (of every class on
// the placement or past the end); with Ctrl, on the unit it came from or on
// an item of another kind the class or group is copied into the unit before
// the item; otherwise the item takes the element, after the questions that
// guard a fixed room or teacher, a busy or marked cell and a full multiple
// group. Drag mode ends. 1 when the item took the element (or the subject),
// 0 when it was refused or copied.
int DropDatumOnUnit(int unit, int column);
std::intptr_t ProgHorUniCasWndProc(const platform::Message& message);

// ---- The row painter.
// The pane a row is painted in: its view, the list it shows, the window
// whose info fields the cursor row writes, the selection whose order field
// 12 shows, and whether it is the second units list (its element cells
// follow the second criteria, not the cursor unit; no " M" after the block).
struct UnitRowPane {
  const ui::ListViewState& view;
  platform::WindowHandle pane;
  const model::SelectionList& list;
  UnitsWindowState& fields;
  const std::uint8_t* state;
  bool second;
};
void PaintUnitRow(platform::Canvas& canvas, const UnitRowPane& pane, int unit, int row, bool cursor);
// Paints the row of the unit at the pane row of the units list; the cursor
// row also writes the cursor unit's info fields.
void PaintUnitRow(platform::Canvas& canvas, int unit, int row, bool cursor);
// "I", "D", a chain position letter ("a" ...) with "u" for a last mark, or
// a blank: how the unit stands to the current unit.
std::string UnitRelationLetter(int unit);

// ---- The info area.
void LayoutInfoFields();
void PaintUnitsInfoArea();
// Shows the text after the field's label, in its rectangle (fields that
// share the rectangle give way).
void DrawStatusField(int field, const std::string& text);
// The same in the info area of a given window (the units window or the
// second units window).
void DrawStatusField(UnitsWindowState& window, int field, const std::string& text);
// The frame's painting of the info area from the fields' texts.
void PaintInfoFields(platform::Canvas& canvas);
// The same four routines on the info area of a given window (the second
// units window keeps fields of its own, laid out from its top).
void LayoutInfoFields(UnitsWindowState& window);
void PaintInfoFields(platform::Canvas& canvas, UnitsWindowState& window);
void ShowStatusFieldTip(UnitsWindowState& window, platform::Point point, int mode);
// Fields 0-12, 16-19, 21 and 23 from a list, its totals and its selection
// (the totals, the sort order, the chain histogram, the capacity summary).
void PaintSelectionInfoFields(UnitsWindowState& window, const model::SelectionList& list,
                              const model::SelectionTotals& totals, const std::uint8_t* state);
// The text shown in a field now.
const std::string& StatusFieldText(int field);
// Writes string `id` (1: the title with the selection) into the status bar.
void SetUnitsStatusText(int id);
// Explains the info field under a point: mode 0 at once, 1 the mouse moved,
// 2 the hover timer, 10 at once without the pending state.
void ShowStatusFieldTip(platform::Point point, int mode);
void HoverTick();
// The blinking prompt of a pending two-unit operation in field 20.
void UpdateStatusTimer();
void ShowMenuHelp(const platform::Message& message);

// ---- The tool bar.
void CreateUnitsToolBar();
void CheckToolBarMenuItems();
std::string UnitsToolTipText(int command);

// ---- Commands and their availability.
void DispatchUnitsCommand(const platform::Message& message);
void UpdateUnitsMenuState();
void UpdateUnitsMenuChecks();
// The context menu's items, enabled as the menu's.
void UpdateUnitsContextMenu();
// False after the notice that the list must show its rooms and its groups
// in place (182, 284) before an element of a row is moved or deleted.
bool ItemsShownInPlace();
// The units of the list, and its valid units, in list order.
std::vector<int> SelectedUnits();
std::vector<int> ValidSelectedUnits();
// The selection parked and the snapshot taken, each valid listed unit whose
// words the change (given the unit) changed is written back; the units are
// marked changed and the pane repainted.
void ReshapeSelectedUnits(int undo, const std::function<bool(int unit, UnitWords&)>& change);
// Ends the pending two-unit operation and any element being moved or
// dragged: no pending unit, no element, the label hidden, the prompt's
// timer stopped and the info area repainted.
void EndDragMode();

}  // namespace units
