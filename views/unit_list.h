#pragma once
// The editor's unit list (control 8): the units still to place, or those of
// the cursor cell, one row each; a row's unit can be moved into the grid.
#include <cstddef>
#include <string>

namespace views {

constexpr int kUnitsToPlaceCell = 254;
// Where a row of the list writes its unit number.
constexpr std::size_t kUnitColumn = 10;

// command: 1696 "Unidades por poner...", 1697 "Unidades del cursor..." or 9
// (the "Quedan" button); cell: the cell listed by 1697.
void ShowUnitList(int command, int cell);
void HideUnitList();
// The row of a unit in the unit lists (code page 1252, 20 characters);
// the unit's subject for the current element, -1 when the unit is not
// valid or has no class of the current element.
int FormatUnitListRow(int unit, std::string& text);
// The unit of the list's selected row, 0 when none.
int SelectedUnitListUnit();
// The rows of the list, the unit of a row (0 none) and the selected row (-1
// none); selecting a row repaints the grids as a click on it does.
int UnitListRowCount();
int UnitListRowUnit(int row);
int UnitListSelectedRow();
void SelectUnitListRow(int row);
// Starts moving the selected row's unit when it is the cursor unit.
int StartMoveFromUnitList(int check);
// Selects the next row (after the selected one, wrapping) that begins with
// the letter; 1 when one does.
int SelectUnitListByInitial(char letter);

}  // namespace views
