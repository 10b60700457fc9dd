#pragma once
// How "Poner unidades simples sin grupo" (runs.h) rates the cells for a
// unit: each unplaced simple group-less unit of the chosen subjects goes, on
// its own, into the cell that suits its teacher best.
namespace runs {

// The class of a cell for the unit's teacher: 1 a gap of its day, 2 next to
// or one period away from its classes (3 for a complementary class), 4 any
// other cell the unit may take, 255 a cell it may not take.
int SimpleUnitCellClass(int teacher, int cell, int code);

// The order in which the cells of a class are tried: the half day with the
// fewest classes of the teacher (48 when it has none there), the morning,
// not a first or last period of a shift, the class, then the middle of the
// half day. Smaller is better.
struct CellKey {
  int load, shift, extreme, cellClass, distance;
  bool operator<(const CellKey& o) const;
};
CellKey SimpleUnitCellKey(int teacher, int cell, int cellClass);

}  // namespace runs
