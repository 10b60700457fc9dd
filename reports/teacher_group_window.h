#pragma once
// What the window "Asignaturas profesor-grupo", its grid pane, its commands
// and its print share: the preferences of the window, the selected cell, the
// cell size, the painting of a row and the tip of a cell.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/types.h"
#include "reports/cross_totals_window.h"
#include "reports/teacher_group_cells.h"

namespace reports {

// Offsets in the ProgramPreferences.
constexpr int kPrefProGruCellWidth = 32;    // signed 16-bit pixels
constexpr int kPrefProGruCellHeight = 34;
constexpr int kPrefProGruColourTable = 172;  // 0..3, 4 none
constexpr int kPrefProGruView = 173;
constexpr std::uint8_t kProGruOnlyPending = 0x01;  // "Ver sólo por asignar mayores que 1"
constexpr std::uint8_t kProGruAbbreviations = 0x02;  // "Ver abreviaturas"

bool ProGruOnlyPendingView();
bool ProGruAbbreviationView();
int ProGruColourTable();

// 3 to 15 character widths, 1 line to 2 lines and a pixel.
GridCellBounds ProGruCellBounds();
// The saved cell size, out of its bounds 4 character widths and a line and
// a pixel, and the grid's margins.
void ApplyProGruCellSize();
// With the abbreviations shown the cell is 2 lines and a pixel high; then
// the cell size and the layout.
void ApplyAbbreviationRowHeight();
// The rows and columns that fit the pane, the scroll ranges, a repaint.
void LayoutProGruGrid();
// The row painter of the grid (CrossSettings().paintRow).
void PaintProGruRow(platform::Canvas& dc, int row, bool selected);
// The cell's text: "assigned-open", or with the abbreviations shown the
// subjects' abbreviations on two lines.
std::string ProGruCellDisplay(int teacher, int group);
// The tip of a cell at a point of the pane.
void ShowProGruCellTip(platform::WindowHandle pane, int group, int teacher, int x, int y);
// The text of that tip (empty: none).
std::string ProGruCellTipText(int group, int teacher);

// Return, a double click or "Editar...": the cell's entries in the dialog.
void EditProGruCell();
void UpdateProGruViewMenuChecks(platform::WindowHandle window);
// The window's own commands, then those of the grid family; false when
// the command is none of them.
bool OnProGruCommand(platform::WindowHandle window, int command);
// Whether a command reaches an action of the window.
bool ProGruCommandBuilt(int command);
// "Impresión...": the grid on the printer.
void PrintProGrupos(platform::WindowHandle owner);

}  // namespace reports
