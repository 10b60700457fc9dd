#pragma once
// What the grid pages of the initial conditions (the hours, staggering,
// days-and-hours, hour-set and band pages) share: 16 visible rows of periods
// scrolled by bar 112 and the wheel, control ids column x 256 + row, rows
// beyond the number of periods disabled, the period columns (number, left
// character, start, end), the time edits' key filter, the help line of the
// focused cell, the check of the periods' order on closing, and the period
// table of their printouts.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

constexpr int kGridRows = 16;
constexpr int kGridColumnStep = 256;
constexpr int kPeriodScrollBar = 112;
// The period columns of the grids: number, left character, start, end.
constexpr int kNumberColumn = 1;
constexpr int kLeftCharColumn = 2;
constexpr int kStartColumn = 3;
constexpr int kEndColumn = 4;

constexpr int GridCellId(int column, int row) { return column * kGridColumnStep + row; }

// Where a page's grid is: the first id of each of its columns (row r of the
// column is that id + r).
struct PeriodGridLayout {
  std::span<const int> columnIds;
};

struct PeriodGridState {
  int firstVisible = 0;   // period shown in row 0
  int currentPeriod = 0;  // row of the focused cell
  int currentSet = -1;    // the set column of the focused cell (hours page)
};
PeriodGridState& PeriodGrid();

// The row of a grid control (-1 when the id is in none of the columns) and
// the period it shows.
int GridRowOfId(const PeriodGridLayout& layout, int id);
int GridPeriodOfRow(int row);

// Scroll bar 112 (enabled with 17 or more periods, range 0..periods - 16)
// and the rows beyond the number of periods disabled.
void UpdatePeriodGridState(platform::WindowHandle dialog, const PeriodGridLayout& layout);
// Scrolls by bar 112's message or a wheel turn over the dialog; true when the
// first visible period changed (the page refills its rows).
bool ScrollPeriodGrid(platform::WindowHandle dialog, const platform::Message& m);

// Number, left character, start and end of the period in a row (blank for a
// row beyond the periods).
void FillPeriodColumns(platform::WindowHandle dialog, int row);
// The text of a start or end time as the grids show it.
std::string GridTimeText(int minutes);
// Number, left character, start and end of period p as printed (UTF-8).
std::vector<std::string> PeriodColumnTexts(int p);
// Filters of the time edits: of typed characters only control characters,
// digits and ":" pass, and a double click selects the whole time.
void FilterTimeEdit(platform::WindowHandle edit);

// The help line of the focused grid control. The page resolves a control id
// to a string id and an optional suffix (a digit or a text); 0 when the
// control is not one of its own, and the frame's button table answers.
struct GridHelp {
  int stringId = 0;
  std::string suffix;
};
using GridHelpResolver = std::function<GridHelp(platform::WindowHandle dialog, int controlId)>;
void UpdateGridHelpLine(platform::WindowHandle dialog, const GridHelpResolver& resolve);

// The order check when an hours page closes: the first period whose end is
// not after its start, else the first pair out of order, shown as a notice
// with the note on ordering.
void CheckPeriodsOrdered();

// "Hay clases puestas..." (messageId) and "¿Continuar?" when any unit is
// placed: 1 to stop (unless Yes), 0 to go on.
int ConfirmPlacedUnitsChange(int messageId);

// Height of a page that holds the printed period table: (periods + 3) rows
// of 1.5 line heights below the page header.
int HoursPrintHeight(int lineHeight);
// The same as lines of the printer set-up.
int HoursPrintLines();

// Prints a table of one row per period: a heading row, the period rows and
// footer rows, in columns of the given character widths, framed by the
// style of condition word 13. Rows are 2 line heights when the page holds
// (periods + extraRows) of them, else 1.5.
struct PeriodTablePrint {
  std::vector<int> widths;                                   // in average characters
  std::vector<std::string> heading;                          // one text per column
  std::function<std::vector<std::string>(int period)> row;   // one text per column
  std::vector<std::vector<std::string>> footer;              // rows below the periods
  int extraRows = 3;
};
// Sets up the printer (title string id, "La fuente elegida es demasiado
// grande" and the set-up again while a line holds fewer than charsPerLine or
// the page is lower than HoursPrintHeight) and prints the table.
void PrintPeriodTable(platform::WindowHandle dialog, int titleStringId, int charsPerLine, const PeriodTablePrint& table);

// Strings of the period pages.
constexpr int kStrPlacedUnits = 130;
constexpr int kStrTooManyPeriods = 233;
constexpr int kStrGoToHoursPage = 6632;

}  // namespace setup

namespace setup {

// A row of the period lists of the choosers: the text in the list font, in
// the selection's colours, or greyed for a row that cannot be chosen.
void DrawPeriodListRow(const platform::DrawItemInfo& item, const std::string& text, bool grey);

}  // namespace setup
