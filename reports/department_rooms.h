#pragma once
// "Totales de aulas por departamentos": the classes of each teacher in each
// room, counted over the blocks (each entry weighs its subject's weekly
// sessions) or the valid units (each entry weighs 1), with the teachers
// grouped into departments by their grouping value. A department row closes
// each department: it sums its teachers over the shown rooms and tells how
// many cells of the week its classes without a real room could use. The
// tables live in the cross totals' tables (rooms as columns, teachers and
// department rows as rows); this header keeps what the window adds.
#include <cstdint>
#include <string>
#include <vector>

#include "model/lists/unit_entry.h"
#include "platform/message.h"
#include "platform/types.h"

namespace reports {

constexpr int kRoomTotalsByDepartmentCommand = 2593;
constexpr int kDepartmentRoomsWindowKind = 42;  // also its placement record
constexpr int kMoveRowCommand = 1234;
constexpr int kRoomChangeCommand = 1235;
constexpr int kDepartmentRoomsListId = 26;
constexpr int kDepartmentRoomsListBarId = 27;
constexpr int kNoPendingRow = -1;

struct DepartmentRoomsState {
  int listKind = 6;                         // 4 blocks, 6 units
  std::vector<std::uint8_t> included;       // per block or unit number: 1 takes part
  std::vector<std::int16_t> usableCells;    // per department
  std::vector<std::uint8_t> teacherMarks;   // per teacher: shares the listed record with most classes
  int pendingRow = kNoPendingRow;           // absolute row to move
  int splitter = 0;                         // top of the splitter bar
  bool draggingRow = false;                 // a row header is being dragged
  // The detail list: the column of the cursor (relative to the first shown
  // column) and how many columns it shows.
  int listCursor = 0;
  int listColumns = 1;
};
DepartmentRoomsState& DepartmentRooms();

// The command: the questions, the tables and the window.
platform::WindowHandle OpenRoomTotalsByDepartment();
// Whether a command of the window's menu or keys reaches an action.
bool DepartmentRoomsCommandBuilt(int command);
// True while the work window is the room totals window.
bool IsDepartmentRoomsWindowOpen();

// Whether a row key stands for a department row (beyond the teachers).
bool IsDepartmentRowKey(int key);
// Whether a class of an entry counts in a room's column: room 0 only when
// a group neither fictitious nor multiple follows the entry.
bool EntryCountsInRoom(model::ConstWords entry, int room);

// Clears the value matrix and counts every included block or unit into it.
void FillTeacherRoomCounts();
// The row keys: for each grouping value 1..255 its teachers in display
// order, then its department row; teachers with value 0 are not listed.
void BuildDepartmentRows();
// Teachers' grouping values and department row keys renumbered 1, 2, ... in
// row order; a value that changes marks the data modified.
void RenumberDepartments();
// The department rows, the totals over the shown rooms and the usable cells
// of every department.
void ComputeRoomTotalsAndDepartmentCells();
// "T:" and the usable cells, then the rooms needed and the classes per room.
std::string FormatDepartmentRowLabel(int key);
// 1 when the row is the teacher's or the department row that closes it.
int IsTeacherInRow(int teacher, int row);
// Moves the key at row `from` to row `to`, drops the department rows left
// empty, closes a trailing run of teachers with a new department and
// renumbers.
void MoveRowKeys(int from, int to);
// The size of the value matrix's row space: every teacher and one
// department per teacher, plus one.
int DepartmentRowCapacity();
// A row of the detail list: the block or unit field by field from the
// list's first shown column, "»" where the fields pass the list's columns.
void DrawRoomTotalsListItem(const platform::DrawItemInfo& item);
// Releases the window's own tables and the cross totals' tables.
void FreeRoomTotalsTables();

}  // namespace reports
