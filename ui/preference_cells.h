#pragma once
// An element's preference marks (" ", "?", "!", "N") per cell of the week
// and, for a multiple group, its count of classes per cell, edited on a
// cell grid with the keys the preference grids share.
#include <cstdint>

#include "ui/cell_grid.h"

namespace ui {

// The cell states shown: the four marks, then a no-class cell ("-").
constexpr int kNoClassCellState = 4;
constexpr int kMaxCellCount = 15;

struct PreferenceCells {
  std::uint8_t* marks = nullptr;   // the AvailabilityGrid
  std::uint8_t* counts = nullptr;  // the CellCountGrid of a multiple group, or none
  int multiple = 0;                // the group's multiple value; 0 for any other element
  int kind = 0;                    // whose display colours fill the cells
};

int PreferenceCellState(const PreferenceCells& cells, int day, int period);
int PreferenceCellCount(const PreferenceCells& cells, int day, int period);
// Writing a mark sets the count to 0; writing a count (refused above the
// multiple value) sets the mark to blank. No-class cells keep their value
// unless it is the default.
void SetPreferenceMark(const PreferenceCells& cells, int day, int period, int mark);
void SetPreferenceCount(const PreferenceCells& cells, int day, int period, int count);
// Space or a double click: nothing on a no-class cell; on a blank cell of a
// multiple group the next count (0 .. multiple value, at most 15); else the
// next mark; back goes the other way.
void StepPreferenceCell(const PreferenceCells& cells, int day, int period, bool back);
// The letters I, A, N, B, C, D, E, F, M and T at the grid's cursor (Ctrl
// changes some of them); false for any other key.
bool PreferenceGridLetter(const CellGrid& grid, const PreferenceCells& cells, int key, bool ctrl);
// The character or count a cell shows and its fill: colour 7 of the display
// colours when the period's right character is "-", else 6 minus the state.
CellLook PreferenceCellLook(const PreferenceCells& cells, int day, int period);

}  // namespace ui
