#pragma once
// What the files of the mixed-classes window share: its children, the grid's
// geometry and current cell, the lists, its commands and its prints.
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "reports/mixed_classes.h"

namespace reports {

constexpr const char* kMixedFrameClass = "ProgHorDisClaMix";
constexpr const char* kMixedGridClass = "ProgHorDisClaMixCuadro";
// The group list's layout in the list layout table.
constexpr int kMixedGroupListLayout = 63;
constexpr int kStrMixedCaption = 4458;   // "Número de grupos - número de profesores"
constexpr int kStrTotals = 6615;         // "Totales"
constexpr int kStrFirstCategory = 4454;  // "NO mixtas" .. "Sin grupo no múltiple"
constexpr int kStrFirstDayName = 521;
constexpr int kStrGroups = 530;          // "Grupos"

platform::WindowHandle MixedChild(int id);
// A string of the table, and a value with two decimals.
std::string MixedText(int id);
std::string MixedTwoDecimals(double value);
// The characters of a group's value beside it in the group list.
constexpr int kMixedGroupValueChars = 6;

// ---- The grid (mixed_classes_grid.cpp).
bool RegisterMixedGridClass();
// The list font's measures and the grid's cell sizes.
void MeasureMixedGrid();
// Visible rows and columns from the grid's size, and its scroll bars.
void SizeMixedClassesGrid();
// Moves the current cell to (row, column) of the week, scrolling the grid to
// show it; refused on the totals row and column.
bool MoveMixedCurrentCell(int row, int column);
// The arrow keys, Home and End move the current cell; Page Up and Page Down
// scroll the grid by the rows it shows. False for other keys.
bool MixedGridKey(int key);
// Scrolls the grid to show the row and column first (kept within the grid),
// the current cell staying where it is.
void ShowMixedGridFrom(int firstRow, int firstColumn);
// A wheel turn scrolls the grid's rows, or its columns (across).
void ScrollMixedGridByWheel(int wheelDelta, bool across);
void RepaintMixedGrid();
// The value of a grid cell: a real cell evaluated, a totals cell from the totals.
MixedCellValue MixedGridValue(int row, int column);
// "HH:MM-HH:MM" of a period.
std::string MixedPeriodTimes(int period);

// ---- The lists (mixed_classes_lists.cpp).
// Creates the group list (filled and preselected), the unit list and its bar.
void MakeMixedLists(platform::WindowHandle frame);
void DrawMixedListItem(const platform::DrawItemInfo& item);
void MeasureMixedListItem(platform::MeasureItemInfo& measure);
// A change of the group list's selection: the marks, totals and counts.
void OnMixedGroupSelection();
// The unit list rebuilt from the current cell's units by category.
void FillMixedUnitList(const MixedCellUnits& units);
// The unit list's bar: a scroll message, and its range from the units.
void OnMixedUnitBarScroll(const platform::Message& m);
void SetMixedUnitBarRange();
// "Grupos" and the number of chosen groups above the group list.
void PaintMixedGroupHeading(platform::Canvas& canvas);

// ---- The layout (mixed_classes.cpp).
void LayOutMixedClassesWindow();

// ---- Commands (mixed_classes_commands.cpp).
bool OnMixedClassesCommand(int command);
// The totals and the marked cells' counts again, and the window repainted.
void RecomputeMixedFigures();

// ---- Prints and the summary.
void PrintMixedClasses(platform::WindowHandle owner);
// The chosen groups with their values (value width a, 0 for none) below what
// the page holds; false when the job must stop.
bool PrintChosenGroupsList(int valueWidth);
void OpenMixedSummaryDialog(platform::WindowHandle owner);
void PrintMixedSummary(platform::WindowHandle owner);

}  // namespace reports
