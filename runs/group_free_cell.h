#pragma once
// The search for a cell where a unit's groups are free, whatever its
// teachers hold: the start of the shifting search and of the removal of
// teachers' preferences.
namespace runs {

// What FindGroupFreeCell returns when it finds no cell.
constexpr int kNoFreeCell = 255;

// FindGroupFreeCell: from the start cell on, at most count cells (wrapping
// at the end of the week), the first cell where the unit's groups (or,
// without a plain group, its plain rooms) are free, whatever its teachers
// hold; a cell where every such element has a mark is passed over. 255 when
// none, or when the unit has no such element.
int FindGroupFreeCell(int unit, int startCell, int count);

}  // namespace runs
