#pragma once
// The mechanics of the room assignment window over its state: the saved
// selection of the run, the possibilities of the classes and the searches,
// the moves by hand, the automatic matching, the panes and the commands.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace views {

// "Imprimir recuadro...": the window's grids printed as one table.
void PrintRoomAssignment(platform::WindowHandle owner);
// "Imprimir horario...": the timetable of the room under the cursor of the
// room grid, else of the rooms chosen.
constexpr int kPrintRoomTimetable = 1601;

// ---- The window (frame, opening and closing).
bool RegisterRoomAssignmentClasses();
// Matrices, possibilities, order, then the layout at the current size.
void RebuildRoomAssignment();
void RepaintRoomAssignment();

// ---- The selection kept for the run.
struct SavedRoomSelectionData {
  std::optional<std::array<std::uint8_t, 32>> rooms;  // bit r: room r had a room row
  std::vector<std::pair<int, int>> rows;               // (unit, entry offset) in row order
  int rememberedCount = 0;
};
SavedRoomSelectionData& SavedRoomSelection();
void SaveRoomSelection();
// True when rooms were put back.
bool RestoreRoomSelectionRooms();
void RebuildClassRowsFromSaved(int count);
// Rows kept at the last closing with rows, and whether a room map exists.
int SavedRoomRowCount();
bool HasSavedRoomSelection();
void ReleaseSavedRows();
// The classes of the unplaced units, not marked invalid, that use the
// multiple room (directly, through their associated room or the chain of
// larger rooms); 0 for a room out of range or without extra rows.
int CountUnplacedEntriesOfRoom(int room);

// ---- Possibilities and searches.
int CountRoomPossibilities(int row, int* withoutRoomRow, bool chainOnly);
int MarkRoomsForClass(int unit, int teacher, std::vector<std::uint8_t>& buffer);
void MarkFreeRoomsAtCell(int cell, std::vector<std::uint8_t>& buffer, int roomRow);
void UpdateAllRowPossibilities();
// Commands 1665 (key = unit), 1768, 1769 and 1452 (key unused).
void GoToClassRow(int key, int command);

// ---- Moves by hand.
void StartRoomMove();
// -1 take the room away, 0 cancel, 1 give the room of the cursor row.
void AssignRoomToClass(int direction);
// The direction that ending the move at the cursor gives.
int DirectionAtCursor();
int ConfirmFixedRoomRemoval(int row);
void ReturnRowToUnassigned(int row);
void EmptyCursorRoom();
void ToggleFixedRoom();
// Clears a row's room in the model, the room's timetable and its matrix slot.
void ClearRowRoom(int row);

// ---- The automatic assignment.
void AssignRoomsAutomatically();
int FindUnassignedClassRow(int unit, int teacher);
int HasVisibleNonSimultaneousPeriods();

// ---- Panes and layout.
bool RegisterRoomPaneClasses();
bool RegisterRoomUnitPaneClass();
// Paints grid pane 0 (upper), 1 (rooms) or 2 (header).
void PaintRoomPane(platform::WindowHandle window, int pane);
void PaintRoomPaneOn(platform::Canvas& dc, int pane);
void LayOutRoomAssignmentWindow(platform::WindowHandle window, int width, int height, int shownPeriods);
void RelayoutRoomAssignment();
void SplitRoomAssignmentPanes();
int PlaceRoomAssignmentPanes();
// (row << 16) | column under a point of a pane (0 upper, 1 rooms, 2 header).
int RoomGridCellAtPoint(platform::Point p, int pane);
void DrawRoomGridLines(platform::Canvas& dc, int x, int y, int cellWidth, int cellHeight, int columns, int rows);
void PaintRoomUnitLine(platform::Canvas* dc);
// After the unit pane's width changed: its cursor stays on the item the
// user chose, the items shown moving only as far as keeps it in view.
void KeepUnitPaneCursorInView();
void ShowClassRowTip(platform::WindowHandle pane, int row, int x, int y);
// The row in the cursor slot of the current grid (below 1: none).
int RefreshCurrentClass();
// The absolute cursor row of the current grid.
int CursorAbsoluteRow();
// Brings a grid position into view and makes it the cursor.
void MoveCursorTo(int pane, int absoluteRow, int column);
void ScrollColumns(int firstColumn);
void ScrollGridRows(int pane, int firstRow);
void OnRoomFrameKey(int key, unsigned modifiers);
void FollowDraggedClass(platform::Point p);
void DropDraggedClass(platform::Point p);
void HideRoomFloatingCell();

// ---- Commands and menu.
// False when the window does not answer the command.
bool OnRoomAssignmentCommand(int command);
// Whether a command of the window's menu or keys reaches an action.
bool RoomAssignmentCommandBuilt(int command);
void UpdateRoomAssignmentMenu();
void CheckRoomViewOptions();

}  // namespace views
