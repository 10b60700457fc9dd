#pragma once
// The class-teacher window ProgHorClaPro in its two modes: the classes of
// every teacher (mode 3, one row per teacher, a cell per class showing its
// subject) and the teachers of every subject (mode 0, one row per subject, a
// cell per class that has a teacher). Its children: the header fields about
// the cursor, the names column ProgHorClaNom, the grid ProgHorClaLis and the
// view of the cursor class's block ProgBloVerEdi. The window reads the
// teacher class lists and the subject-teacher index, rebuilt when it opens
// and released when it closes.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"
#include "ui/list_view.h"

namespace blocks {

constexpr const char* kClassTeacherWindowClass = "ProgHorClaPro";
constexpr const char* kClassNamesClass = "ProgHorClaNom";
constexpr const char* kClassGridClass = "ProgHorClaLis";
constexpr const char* kBlockViewClass = "ProgBloVerEdi";
constexpr const char* kSubjectTeachersMenu = "ProgHorProAsi";

constexpr int kTeacherClassesMode = 3;  // rows: teachers; cells: subjects
constexpr int kSubjectTeachersMode = 0; // rows: subjects; cells: teachers
constexpr int kTeacherClassesCommand = 1107;
constexpr int kSubjectTeachersCommand = 1108;

// The preference byte of the subjects' order: bit 0x04 in the teachers'
// classes, bit 0x01 in the subjects' teachers puts the subjects with
// classes still without teacher first.
constexpr int kClassListOrderPreference = 91;

// Child ids.
constexpr int kRowLabelId = 300;
constexpr int kRowValueId = 100;
constexpr int kColumnNumberId = 102;
constexpr int kCellLabelId = 301;
constexpr int kCellValueId = 101;
constexpr int kClassNamesId = 24;
constexpr int kClassGridId = 25;
constexpr int kBlockViewId = 7;
constexpr int kClassStatusBarId = 26001;

// One class of a row: the cell element and the class word (block in bits
// 0-14, bit 15 a marked class).
struct ClassCell {
  int element = 0;
  int classWord = 0;
};

struct ClassCellSize {
  int width = 0;   // pixels
  int height = 0;
};

struct ClassTeacherWindowState {
  platform::WindowHandle window = platform::kNoWindow;
  platform::WindowHandle names = platform::kNoWindow;
  platform::WindowHandle grid = platform::kNoWindow;
  platform::WindowHandle blockView = platform::kNoWindow;
  platform::WindowHandle statusBar = platform::kNoWindow;
  platform::MenuHandle contextMenu = platform::kNoMenu;
  int mode = kTeacherClassesMode;
  int rowCount = 0;
  int longestList = 0;           // the horizontal range
  ui::ListViewState view;        // rows, columns and cursor of the grid
  int classWord = 0;             // of the cursor's class, 0 none
  int blockScroll = 0;           // first item the block view shows
  int blockItemsPerView = 2;     // two lines of items
  std::array<int, 4> current{{-1, -1, -1, -1}};  // per element kind, under the cursor
  std::vector<int> positionBefore;  // per subject its display position before a reordering
  std::vector<int> usedSubjects;    // display positions of the subjects blocks use
  // Hover texts: the area under a resting mouse and the ticks it rested.
  int hoverArea = 0;
  int hoverTicks = 0;
};
ClassTeacherWindowState& ClassTeacherWindow();

// The cell size of each mode (index 0 subjects' teachers, 1 teachers'
// classes), kept for the run.
ClassCellSize& ClassCellSizeOf(int mode);

// The list font's character width and line height, which size the window.
int ClassCharWidth();
int ClassLineHeight();
// The hover information kind of the mode's window.
inline int ClassHoverKind(int mode) { return mode == kTeacherClassesMode ? 5 : 7; }

// ---- Rows (class_teacher_rows.cpp)
// The kind of the rows (the mode) and of the cells.
inline int RowKind(int mode) { return mode; }
inline int CellKind(int mode) { return 3 - mode; }
// The display position of the first row: the teachers' rows leave out the
// fictitious teacher at position 0.
inline int ClassRowBase(int mode) { return mode == kTeacherClassesMode ? 1 : 0; }
// The classes of a row element in the table of the mode, read no further
// than the table's end.
std::vector<ClassCell> ClassesOfRow(int mode, int element);
// The element at a row (its display position), -1 past the rows.
int ClassRowElement(int row);
// Weekly hours of a teacher's classes of ordinary and complementary subjects.
std::pair<int, int> TeacherWeeklyHours(int teacher);
// Classes of the subject in the blocks, and those of them still without teacher.
int SubjectClassTotal(int subject);
int SubjectRemainingClasses(int subject);
// Whether the reordering preference of the mode is on, and its switch.
bool ReorderingOn(int mode);
void ToggleReordering(int mode);
// Per subject its display position now.
std::vector<int> SubjectDisplayPositions();
// A new display order of the subjects: with the preference on, those with
// remaining classes first, each group in its order before; the used-subject
// list rebuilt. Not a change of the data.
void ReorderSubjectsByRemaining(int mode);
// Fills the list with one row per class of the subject that has a teacher
// (index order): the first character of the teacher's abbreviation (its
// name when the teachers' layout shows names) and its display position.
void FillTeachersOfSubjectList(platform::WindowHandle list, int subject);
// The display positions, ascending, of the subjects some block entry uses.
std::vector<int> BuildUsedSubjectList();

// ---- Window (class_teacher_window.cpp)
bool RegisterClassTeacherClasses();
// Opens the window in the mode (commands 1107 and 1108); 1 when it opened.
int OpenClassTeacherWindow(int mode);
// Prints the lists of the mode from freshly built tables (the main menu's
// print commands), releasing them after.
void PrintClassTeacherLists(platform::WindowHandle owner, int mode);
void CloseClassTeacherWindow();
// Lays the children out over the frame's client area.
void LayoutClassTeacherWindow();
// After a change of the lists or of the subjects' order: the tables rebuilt
// in display order, the grid remeasured and repainted.
void RefreshClassTeacherTables();

// ---- Grid (class_teacher_grid.cpp)
std::intptr_t ProgHorClaLisWndProc(const platform::Message& m);
std::intptr_t ProgHorClaNomWndProc(const platform::Message& m);
// The visible rows and columns from the grid's size and the cell size, the
// scroll bars set.
void MeasureClassGrid();
// Moves the cursor to a visible cell (column and row from the first shown).
void MoveClassGridCursor(int column, int row);
// Scrolls so that the row shows and puts the cursor on it.
void GoToClassGridRow(int row);
// The header fields, the current elements, the block view and the menu
// after the cursor moved.
void UpdateClassCursorInfo();
void RepaintClassGrid();
// The class under the cursor, or none when the cursor is past the row's last.
bool CursorClass(ClassCell& cell);
// The element of the cursor's row, -1 none.
int CursorRowElement();

// ---- Block view (class_teacher_block_view.cpp)
// The cells of a block as the views show them: its number, its common days
// with their code, then each entry's subject, teacher, room and groups; the
// cell of the given kind in the first entry with the subject and teacher is
// the highlighted one.
struct BlockCells {
  std::vector<std::string> texts;  // code page 1252
  std::vector<int> kinds;          // per cell its element kind, -1 number and header
  std::vector<int> elements;       // per cell its element, -1 none
  int cursorItem = -1;
};
BlockCells CellsOfBlock(int block, int subject, int teacher, int highlightKind);
// Cells shown at once in a dialog's view of the width: two lines of
// (width - 4 w) / 6 w cells, at least one.
int BlockCellsPerView(int width);
// Cells shown at once in the window's block view, from the window's width:
// two lines of width / 6 w - 1 cells, at least one.
int WindowBlockCellsPerView(int windowWidth);
// Two lines of perView / 2 cells from `first`, with "F" for a marked class,
// "«" once scrolled and "»" when more follow; the element cells other than
// the highlighted one in their elements' colours of the view type (-1: the
// window colours).
void DrawBlockCells(platform::Canvas& dc, const platform::Rect& client, const BlockCells& cells, int first, int perView, bool marked,
                    int colourViewType = -1);
std::intptr_t ProgBloVerEdiWndProc(const platform::Message& m);
// The items the view shows of the cursor's block; empty without a block.
std::vector<std::string> BlockViewItems();
// Scrolls so that the item of the cursor's class shows.
void ShowCursorItemInBlockView();
void ScrollBlockView(int delta);

// ---- Commands (class_teacher_commands.cpp)
void DispatchClassTeacherCommand(int id);
// Whether the dispatch carries a command out.
bool ClassTeacherCommandBuilt(int id);
// Greys and checks the items of the menu and the context menu.
void UpdateClassTeacherMenu();

}  // namespace blocks
