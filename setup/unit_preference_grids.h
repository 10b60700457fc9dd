#pragma once
// The two week grids of the unit-preference window (the element's lowest
// preference over its units to place, and the preferences of one unit or
// of one of its elements) and the unit list with its columns.
#include <string>
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace setup {

// Lays out grids 621 and 721 and scroll bar 622.
void SetUpPreferenceGrids(platform::WindowHandle dialog);
void DrawPreferenceGrid(const platform::DrawItemInfo& item);
void ScrollPreferenceGrids(platform::WindowHandle dialog, const platform::Message& m);
// The title of grid 721 for the caret unit and the chosen column.
std::string UnitGridTitle(platform::WindowHandle dialog);

// The unit list: the element's units in rows, columns from the first one
// shown; its horizontal bar 322 ranges over the widest unit.
void FillPreferenceUnits(platform::WindowHandle dialog, const std::vector<int>& units);
void DrawPreferenceUnitRow(const platform::DrawItemInfo& item);
// Clicks and Left/Right on the unit list choose a column; true when handled.
bool PreferenceUnitInput(platform::WindowHandle dialog, const platform::Message& m);
void ScrollPreferenceUnits(platform::WindowHandle dialog, const platform::Message& m);
// After the caret row or the column changed: the row number, the grid.
void ShowChosenUnit(platform::WindowHandle dialog);

}  // namespace setup
