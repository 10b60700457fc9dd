#pragma once
// The totals window ProgHorTotSus over the substitutions window, and its
// grid pane ProgHorTotSusCuadro: opening and closing, the geometry of the
// grid in the screen font, the painting of its rows, the commands of its
// menu and the print of the table.
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"
#include "reports/reports.h"

namespace substitutions {

constexpr const char* kTotalsWindowClass = "ProgHorTotSus";
constexpr const char* kTotalsPaneClass = "ProgHorTotSusCuadro";
constexpr const char* kTotalsAccelerators = "ProgHorTotSus";
constexpr int kTotalsPlacementRecord = 31;  // WindowPositionTable; also the window kind
constexpr int kTotalsCommand = 3351;
// Header fields: label 95 + i, position 100 + i, description 200 + i (i = 0
// the absent teacher of the cursor column, 1 the substitute of its row).
constexpr int kTotalsLabelField = 95;
constexpr int kTotalsPositionField = 100;
constexpr int kTotalsDescriptionField = 200;
constexpr int kTotalsCountField = 300;
constexpr int kTotalsCountLabel = 500;
constexpr int kStrTotalsTitle = 4576;  // "Totales de sustituciones"

// Opens the window over the listed substitutions: 1 when open, 0 when not
// (nothing kept).
int OpenSubstitutionTotals();
platform::WindowHandle SubstitutionTotalsWindow();

// The screen font's character width and line height the grid is measured in.
int TotalsCharWidth();
int TotalsLineHeight();
// The saved cell size brought within 2 to 5 characters by 1 to 2 lines and
// made the grid's geometry.
// The bounds of the saved cell size: 2 to 5 characters by 1 to 2 lines.
reports::GridCellBounds TotalsCellBounds();
void SetTotalsGridGeometry();
// The visible rows and columns from the pane's size, the scroll ranges, a
// repaint.
void ResizeTotalsGrid();
// The pane and the header fields painted again.
void RepaintTotals();
// Moves the cursor to a visible column and row.
void MoveTotalsCursor(int column, int row);
// Selects the cell of a row teacher and a column teacher, scrolling to show it.
void GoToTotalsCell(int rowKey, int columnKey);

// Paints a visible row; with the cursor also the column headers, the totals
// and the header fields of the cursor cell. A null canvas paints on the pane.
void PaintTotalsRow(platform::Canvas* canvas, int row, bool withCursor);
// The check marks of the order commands from the order byte.
void CheckTotalsOrderMenu();

// Carries out a command of the window; false when it is not its own.
bool OnTotalsCommand(platform::WindowHandle window, int command);
// Whether a command of the window's menu or keys reaches an action.
bool SubstitutionTotalsCommandBuilt(int command);
// "Impresión...": the title, the printer set-up, the pages.
void PrintSubstitutionTotals(platform::WindowHandle owner);

}  // namespace substitutions
