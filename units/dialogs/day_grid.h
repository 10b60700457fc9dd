#pragma once
// The day grid of "Cambiar formato unidades no raras": a well-formed class
// laid out one chain per day column, 16 slots a column, where units are
// moved from cell to cell; the accepted grid becomes the class's chains.
#include <cstdint>
#include <vector>

namespace units {

constexpr int kDayGridSlots = 16;
constexpr int kOutsideDayGrid = 0xFFFF;

struct DayGrid {
  int days = 0;
  std::vector<int> cells;            // day * 16 + slot: a unit, 0 empty
  std::vector<int> built;            // the grid as it was built
  std::vector<std::uint8_t> letters; // per unit number: its content letter
};

// The class of the unit counted and checked as the grid needs it: -1 after
// the refusals (an invalid unit, a split unit, an odd class, a chain of more
// than 16, more than 251 units, the last-mark question declined, a class
// that does not match its format), else the number of units.
int CheckDayGridClass(int unit);
// Column 0 the unit's chain, then one column per chain incompatible with
// it, in the order of the relation words; with the content letters.
DayGrid BuildDayGrid(int unit);
// The letter of equal contents: "A".."Z", "a".."z", then a no-break space.
void AssignContentLetters(DayGrid& grid);
// (day << 8) | the filled cells above the unit in its column; -1 when the
// unit is not in the grid.
int DayGridPositionCode(const DayGrid& grid, int unit);
bool IsUnitInDayGrid(const DayGrid& grid, int unit);
// The unit of one cell moved to another: an occupied target gives its unit
// to the source cell, so no unit leaves the grid.
void MoveDayGridUnit(DayGrid& grid, int from, int to);
bool DayGridChanged(const DayGrid& grid);
// Every column's units, top to bottom, become one chain; the chains of
// different columns incompatible with one another. The old links go first,
// after one undo snapshot. Returns 1.
int ApplyDayGrid(const DayGrid& grid, int unit);

}  // namespace units
