#pragma once
// The visual room assignment ("Asignación visual de aulas", ProgHorAsignaAul):
// the classes of the placed week shown as rows, the rooms chosen for a room
// row each, and the two matrices of the grids, one line per cell of the
// week: above, the stack of classes without a shown room; below, the class
// each room row holds. Everything here lives while the window is open.
#include <array>
#include <cstdint>
#include <vector>

#include "model/lists/unit_entry.h"
#include "platform/canvas.h"
#include "platform/types.h"

namespace views {

// Main window command that opens the window (its title string too).
constexpr int kRoomAssignmentCommand = 4123;
constexpr int kRoomAssignmentPlacementRecord = 27;
constexpr int kRoomAssignmentHelpContext = 1159;

// The chooser mark of an element shown in the window.
constexpr int kMarkShown = 3;

// Control ids of the window's children.
enum RoomAssignmentControl {
  kUpperGrid = 1,
  kRoomGrid = 2,
  kRoomHeader = 3,
  kRoomColumnBar = 6,
  kRoomUnitPane = 7,
  kRoomSplitBar = 99,
  kRoomFloatingCell = 1000,
  kRoomStatusBar = 26001,
};

// Settings of the window, at their ProgramPreferences offsets.
constexpr int kPrefRoomView = 89;
constexpr int kPrefRoomMove = 90;
constexpr int kPrefHoverOption = 93;
constexpr int kPrefRoomCellWidth = 192;   // 16-bit, 0 not set yet
constexpr int kPrefRoomCellHeight = 194;  // 16-bit, 0 not set yet
constexpr int kPrefUpperGridHeight = 208; // 16-bit, pixels

// RoomViewOptions bits.
constexpr std::uint8_t kAscendingStacks = 0x01;     // "Ascendente sin aula"
constexpr std::uint8_t kWholeSubjects = 0x02;       // "Asignaturas completas"
constexpr std::uint8_t kOneClassPerRoom = 0x04;     // "Una clase a un aula"
constexpr std::uint8_t kPaintPossibilities = 0x08;  // "Pintar posibilidades"
constexpr std::uint8_t kPaintUpToNine = 0x10;       // "Pintar hasta 9"
constexpr std::uint8_t kNoPossibilityColours = 0x20;
constexpr std::uint8_t kSortAscending = 0x40;
constexpr std::uint8_t kSortDescending = 0x80;
// RoomMoveOptions bits.
constexpr std::uint8_t kTakeRoomsOnMove = 0x01;     // "Quitar aulas al mover"
constexpr std::uint8_t kTeacherAsSubject = 0x02;    // "Asignatura clases profesor"
constexpr std::uint8_t kPaintTeachers = 0x04;       // "Pintar profesores y no asignaturas"
constexpr std::uint8_t kNoFixedRoomQuestion = 0x08; // "No preguntar al quitar aula fija"

bool RoomViewOption(std::uint8_t bit);
bool RoomMoveOption(std::uint8_t bit);
// Whether taking a fixed room off a class asks first: the data ask for it
// (parameter word 22) and "No preguntar al quitar aula fija" is off.
bool AsksBeforeFixedRoomRemoval();

constexpr int kNoRoomRow = 0xFFFF;
constexpr int kNoClassCell = -4;
constexpr int kManyPossibilities = 0xFFFF;  // "Una clase a un aula": the subject already has a room row
constexpr int kRoomColourCount = 6;

// One class: an entry of a placed unit.
struct ClassRow {
  int unit = 0;
  int entryOffset = 0;  // words from the start of the unit's entry list
  int teacher = 0;
  int room = 0;
  int possibilities = 0;
};

struct RoomGridGeometry {
  int rowHeaderWidth = 0;
  int labelHeight = 0;
  int baseCellWidth = 0;
  int cellHeight = 0;
  int zoomedRowHeaderWidth = 0;
  int cellWidth = 0;
  int freeHeight = 0;
  int clientWidth = 0;
};

struct RoomAssignmentState {
  // ClassRowTable: rows[1..rowCount] (rows[0] unused).
  std::vector<ClassRow> rows;
  int rowCount = 0;
  int unassignedSlots = 1;
  // RoomRowTable.
  int roomRowCount = 0;
  std::vector<int> roomOfRow;
  std::vector<int> rowOfRoom;
  // The matrices, one line per cell of the week.
  std::vector<std::int16_t> unassigned;
  std::vector<std::int16_t> roomMatrix;
  std::array<std::uint8_t, 8 * kRoomColourCount> colours{};  // six colours, then six defaults

  int currentPane = 0;  // 0 the upper grid, 1 the room grid
  std::array<int, 2> firstRow{};
  std::array<int, 2> shownRows{1, 1};
  int currentRow = 0;
  int currentClass = 0;
  int movingRow = 0;

  // The unit pane.
  int paneFirstItem = 0;
  int paneCursorItem = 0;
  int paneItemsFit = 2;
  int paneItemsBeyond = 0;

  RoomGridGeometry geometry;
  int statusBarHeight = 0;
  bool closeByCommand = false;
  bool closing = false;

  // The unit entry lists as they were at opening: "¿Abandonar los cambios?" puts them back.
  std::vector<std::uint8_t> openingEntries;

  // Dragging.
  bool dragArmed = false;
  platform::Point dragStart;
  platform::Point grabOffset;
  int edgeFlags = 0;

  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  platform::WindowHandle floatingCell = platform::kNoWindow;
};

RoomAssignmentState& RoomAssignment();

// The lines of a pane's grid: 0 the upper grid, 1 the room grid.
inline int RoomPaneRows(int pane) {
  const RoomAssignmentState& s = RoomAssignment();
  return pane == 0 ? s.unassignedSlots : s.roomRowCount;
}
platform::WindowHandle RoomChild(int id);

// Matrix values.
std::int16_t& UnassignedAt(int cell, int slot);
std::int16_t& RoomValueAt(int cell, int roomRow);
// The room row of a room, kNoRoomRow when it has none.
int RoomRowOf(int room);
bool HasRoomRow(int room);
// The cell of a unit in the working timetable, and of a row's unit (254 when not placed).
int PlacedCellOfUnit(int unit);
int CellOfRow(int row);
// The words of a row's entry (null for a row out of range or a unit gone).
model::Words EntryOfRow(int row);
bool RowRoomFixed(int row);
// Colour n of the window's six colours (a value with a top byte: the window text colour).
platform::ColourRef RoomWindowColour(int n);

// Rows.
int SearchClassRow(int unit, int entryOffset, int teacher);
int FindClassRow(int unit, int teacher);
// Inserts a row in order; false when the same unit and entry offset is there.
bool InsertClassRow(const ClassRow& row);
void RecountUnassignedSlots();
void BuildRoomRows();
void AddClassRows(int kind, bool keep);
void RemoveClassRow(int row, bool renumber);
// Unit was inserted (delta > 0: the rows' units from it on grow by one) or
// deleted (delta < 0: the rows' units above it drop by one, and rows of the
// unit itself name unit 0).
void RenumberRoomWindowUnits(int unit, int delta);
void RemoveSubjectRows(int row);
void RemoveClassRowsBySelection(int kind);
void FillRoomAssignmentMatrices();
void SortUnassignedByPossibilities();
int SlotOfClassRow(int row);
// 1 when the class of the entry is taken by the element marks of the kind.
bool EntryMarkedForKind(model::ConstWords entry, int kind);

// The one-character label of a period.
char PeriodLabelChar(int period);
// True when the period is among the shown periods.
bool IsShownPeriod(int period);
// Non-simultaneous periods: whether any exist, and whether the room row
// holds a class at a cell of the day whose period is in the set of v.
bool NonSimultaneousSetsExist();
bool RoomBusyInNonSimultaneousSet(int roomRow, int cell);

// The units that count as one subject with the unit: its chain, and unless
// chainOnly the units named by the relation words of the chain's units with
// their own chains; in walk order, a unit may come more than once.
std::vector<int> SubjectUnits(int unit, bool chainOnly);
// The units of the unit's chain, the unit first.
std::vector<int> ChainOf(int unit);

}  // namespace views
