#pragma once
// The grid work window ProgHorTutorias and its pane ProgHorTutCuadro, shared
// by the tutorships window (teachers by groups, mode 3) and the common
// teachers window (groups by groups, mode 1): the mode, the view flags of
// the mode's table, the data source, the cell size kept in the preferences,
// the opening set-up, the check marks of its menus, the painting of its
// rows and the print of its grid. The rows and columns shown live in the
// report grid, in the order of the mode's table.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"
#include "reports/reports.h"

namespace tutorships {

constexpr const char* kGridWindowClass = "ProgHorTutorias";
constexpr const char* kGridPaneClass = "ProgHorTutCuadro";
constexpr const char* kTutorshipsContextMenu = "MenuContextoTutorias";
constexpr const char* kCommonTeachersContextMenu = "MenuContextoProfcom";
constexpr const char* kCommonTeachersMenu = "ProgHorProfCom";

constexpr int kCommonTeachersMode = 1;
constexpr int kTutorshipsMode = 3;

// Placement records of the WindowPositionTable, also the work window codes.
constexpr int kTutorshipsPlacement = 12;
constexpr int kCommonTeachersPlacement = 13;

// Preferences of the two modes: the view flags, the colour table and the
// cell size (signed 16-bit pixels).
constexpr int kPrefTutorshipsView = 129;
constexpr int kPrefTutorshipsColours = 105;
constexpr int kPrefTutorshipsCellWidth = 196;
constexpr int kPrefTutorshipsCellHeight = 198;
constexpr int kPrefCommonView = 130;
constexpr int kPrefCommonColours = 106;
constexpr int kPrefCommonCellWidth = 200;
constexpr int kPrefCommonCellHeight = 202;

// The undo step of the changes these windows make in the data ("Tutorías").
constexpr int kTutorshipsUndoAction = 48;
// Titles and labels both the screen and the print use.
constexpr int kStrTutorshipsTitle = 542;       // "Tutorías"
constexpr int kStrCommonTeachersTitle = 543;   // "Profesores comunes"
constexpr int kStrAloneClasses = 739;          // "Clases solo: "
constexpr int kStrSharedClasses = 740;         // "Compartidas: "
constexpr int kStrCommonHours = 544;           // "Horas comunes"

// Header fields: two lines (i = 0 the rows' element, 1 the columns').
constexpr int kPositionField = 100;
constexpr int kDescriptionField = 200;
constexpr int kCountField = 300;
constexpr int kHoursField = 450;
constexpr int kTotalLabelField = 500;
constexpr int kUnionSizesField = 600;

struct GridWindowState {
  int mode = 0;
  int source = 0;          // 4 blocks, 6 units
  bool hideSharedX = false;  // "No ver x"
  int firstThirdGroup = 0;   // the first line shown of the three-groups band
};
GridWindowState& GridWindow();

// The view flags of the open mode's table.
std::uint8_t& GridViewFlags();
// The preference offsets of the open mode.
int GridCellWidthPreference();
int GridCellHeightPreference();
int GridColourPreference();

// The screen font of the grids.
int GridCharWidth();
int GridLineHeight();

// The set-up the two modes share, the mode set before: the scroll state
// cleared, the data source asked (units: the index rebuilt; blocks: the
// block offsets with the flag), made the current list kind, and the grid
// geometry from the saved cell size kept within 2w + 1 .. 5w + 1 by
// h + 1 .. 2h (written back). The source, or 0 when cancelled or failed.
int PrepareGridWindow(bool rebuildBlockOffsets);
// The cell size of the preferences clamped, written back and made the
// grid's geometry.
// The bounds of the saved cell size: 2 to 5 characters and a pixel wide,
// a line and a pixel to 2 lines high.
reports::GridCellBounds GridCellSizeBounds();
void ApplyGridCellSize();
// The report grid's rows and columns taken from the mode's table.
void SyncGridOrders();
// The check marks of the work window's menu (or of a context menu) from the
// view flags.
void CheckGridWindowMenu();
void CheckGridMenuItems(platform::MenuHandle menu);

// The text of a cell of the mode (UTF-8), and whether it prints in bold.
std::string GridCellText(int rowKey, int columnKey, bool& bold);

// The colour slot of the selected cell; -1 for a blank one or without a
// colour table.
int SelectedCellColourSlot();

// The counts under a column (its total first) and beside a row, and the
// string ids labelling the column counts after the total.
std::vector<int> GridColumnCounts(int group);
std::vector<int> GridRowCounts(int element);
std::vector<int> GridCountLabels();

// The pane: how many rows and columns fit, the scroll ranges, a repaint.
void LayoutGridPane();
// Paints a visible row (relative to the first shown); the selected row also
// paints the column headers, the totals and the header fields.
void PaintGridRow(platform::Canvas* canvas, int row, bool selected);
// Moves the selected cell to a visible column and row.
void MoveGridCell(int column, int row);
// Selects the cell of a row key and a column key, scrolling to show it.
void GoToGridCell(int rowKey, int columnKey);
// The pane and the whole window painted again.
void RepaintGridWindow();

// Carries out a command of the window; false when it is not one of its own.
bool OnGridWindowCommand(platform::WindowHandle window, int command);
// Whether a command of the window's menus in tutorships mode, or in common
// teachers mode, reaches an action.
bool TutorshipsGridCommandBuilt(int command);
bool CommonTeachersGridCommandBuilt(int command);

// The page plan of the grid print and the print itself (the printer set up).
struct GridPrintPlan {
  int rowsPerPage = 1;
  int columnsPerPage = 1;
};
GridPrintPlan PlanGridPrint();
void PrintGridWindow(platform::WindowHandle owner, const GridPrintPlan& plan);
// "Impresión...": the title, the printer set-up for report kind 9, the plan
// and the pages.
void PrintGridCommand(platform::WindowHandle owner);

// Registers the window and pane classes; false when a registration failed.
bool RegisterGridWindowClasses();
// Creates the window with the title and the mode's menu and accelerators at
// the mode's placement and makes it the work window with its header
// fields; kNoWindow when it failed.
platform::WindowHandle CreateGridWindow(const std::string& title);
// Frees every table of the open mode.
void ReleaseGridWindowTables();

}  // namespace tutorships
