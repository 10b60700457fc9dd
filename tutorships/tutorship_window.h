#pragma once
// The window of the tutorships of groups or of teachers (ProgHorTutGrPr):
// one row per element of the kind, its tutorship relations cell after cell
// in the grid pane, the element's name and relation count in the names
// pane, and two header lines about the cursor cell. What its frame and its
// panes share.
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"
#include "tutorships/tutorship_tables.h"
#include "ui/list_pane.h"

namespace tutorships {

constexpr const char* kTutorshipFrameClass = "ProgHorTutGrPr";
constexpr const char* kTutorshipMenu = "PROGHORTUTGRPR";
constexpr const char* kTutorshipPaneClass = "ProgHorTutLis";
constexpr const char* kNamesPaneClass = "ProgHorClaNom";
constexpr int kTutorshipPaneId = 25;
constexpr int kNamesPaneId = 24;
constexpr int kTutorshipStatusId = 26001;
// Header fields: the cursor cell's subject, group, cell number and teacher,
// and the minimum tutorship classes.
constexpr int kSubjectField = 100;
constexpr int kGroupField = 101;
constexpr int kCellField = 102;
constexpr int kTeacherField = 103;
constexpr int kMinimumField = 104;
// The cell size in the preferences, signed 16-bit pixels.
constexpr int kTutorshipCellWidthPreference = 316;
constexpr int kTutorshipCellHeightPreference = 318;
// Cell size commands.
constexpr int kCmdWiderCells = 1532;
constexpr int kCmdNarrowerCells = 1533;
constexpr int kCmdTallerCells = 1534;
constexpr int kCmdShorterCells = 1535;

// The view's rows: the kind's elements in display order; its columns:
// relation cells at a pitch of the cell width and two character widths.
struct TutorshipWindowState : ui::ListPaneState {
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle names = platform::kNoWindow;
  int kind = 1;  // groups, or teachers (3)
  int cellWidth = 1;
};
TutorshipWindowState& TutorshipWindow();
// Whether a command of the window's menu or keys reaches an action.
bool TutorshipWindowCommandBuilt(int command);

// The screen font's character width and line height the window measures by.
int TutorshipCharWidth();
int TutorshipLineHeight();

int TutorshipListCount();
// The element of a row (list position) and its relations.
int TutorshipRowElement(int position);
std::vector<TutorshipPair> TutorshipRowRelations(int position);
// A principal cell whose alone hours are below the minimum, a co-tutor cell
// whose teacher is also the group's tutor or gives the group no class.
bool IsPossibleTutorshipError(const TutorshipPair& pair);

// Registers the grid pane's and the names pane's classes.
bool RegisterTutorshipPanes();
// The cell geometry from the stored cell size, the visible rows and
// columns from the pane's size, and the scroll bars.
void LayoutTutorshipGrid();
// Paints one row of the grid pane, and of the names pane, at a visible row.
void PaintTutorshipRow(platform::Canvas& canvas, int position, int visibleRow, bool withCursor);
void PaintTutorshipName(platform::Canvas& canvas, int position, int visibleRow, bool withCursor);
// Moves the cursor to a visible column and row when a cursor exists and the
// row lies inside the list; the two rows are painted again.
void MoveTutorshipCursor(int column, int row);
// The grid pane as the list-pane kit walks it: a scroll of its rows keeps
// the cursor on its element while that stays in view; both panes repaint.
ui::ListPane TutorshipListPane();
// Both panes painted again, the header fields and the menu following the
// cursor.
void RefreshTutorshipWindow();
// The header fields of the cursor cell, the kind's saved cursor, and the
// greyed commands.
void ShowTutorshipCursorCell();

}  // namespace tutorships
