#pragma once
// What the room totals window, its detail list and its room changes share:
// the selected cell, the fields of a listed block or unit, and the refresh
// after a change.
#include <vector>

#include "model/lists/unit_entry.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/types.h"

namespace reports {

constexpr int kDepartmentSplitterId = 99;
constexpr int kStrDepartmentNoRoomCursor = 17705;
constexpr int kFocusNextCommand = 1696;
constexpr int kFocusBackCommand = 1697;

// The selected row (absolute) and the room of the selected column; -1 when
// there is none.
int SelectedDepartmentRow();
int SelectedDepartmentRoom();
platform::WindowHandle DepartmentChild(int id);
platform::WindowHandle DepartmentPane();
void CheckFixedRoomQuestionItem();
// The window's help topic becomes the current one (as the window takes the
// focus).
void SetDepartmentHelpContext();

// One field of a detail list row: the header (kind -1), or an entry's
// subject, teacher, room or group.
struct ListedField {
  int kind = -1;
  int element = 0;
  model::Words entry = nullptr;
};
std::vector<ListedField> ListedFieldsOf(int number);
// The block or unit of a list item; 0 when none.
int ListedNumberAt(int item);
// The first shown column of the detail list (its bar's position).
int FirstListedColumn();
// Whether an entry counts in the selected cell: its room is the cell's room
// and its teacher is in the row.
bool EntryCountsInSelectedCell(model::ConstWords entry);

// The detail list refilled with the blocks or units behind the selected cell.
void FillRoomTotalsList();
// The list's keys (Left and Right move the column cursor, Tab leaves) and
// clicks (a click puts the cursor on the clicked column).
bool RoomTotalsListKeys(platform::Message& m);
bool RoomTotalsListProc(const platform::Message& m);
// The list's bar: lines, pages, the thumb.
void ScrollRoomTotalsList(const platform::Message& m);
// The bar's range from the longest included record; cursor and scroll to 0.
void ResetRoomTotalsListColumns(int listWidth, int charWidth);

// The frame's commands; false for a command that is not the window's.
bool OnDepartmentRoomsCommand(platform::WindowHandle frame, int command);
// "Seleccionar aulas...": the rooms shown as columns (choosing none keeps them).
void ChooseRoomColumns(platform::WindowHandle frame);
// "Mover fila...": the first press takes the selected row, the next one (or
// a dropped drag) moves it to the selected row.
void MoveTeacherRow();
// The greyed commands and the prompt in the grid's corner while a move is
// pending; the prompt drawn on the pane's canvas.
void ShowMoveRowPrompt();
void DrawMoveRowPrompt(platform::Canvas& dc);

// Command 1235: one entry's room from the list, else the whole cell's.
void ChangeRoomFromWindow(platform::WindowHandle frame);
// The counts and totals again after a change, and the grid repainted.
void RecountAfterRoomChange();

}  // namespace reports
