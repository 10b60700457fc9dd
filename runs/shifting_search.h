#pragma once
// The shifting search: places a unit by working around one cell of the week
// where its group is free, instead of around blocking units. It moves other
// classes of the same group into that cell, classes of other groups inside
// its half day, whatever holds the cell for the unit's room or teacher,
// empties another half day or edge period of a teacher, and as a last resort
// takes up to three blocking units out and places them all again.
#include <array>
#include <cstdint>

namespace runs {

// ChangeSearchOfUnit: above 0 when the unit now stands in a cell; 0 or
// below otherwise (-1 when no element or cell could be chosen). breadth is
// 0, 1, 2 or 255; spare is passed on unchanged.
int ChangeSearchOfUnit(int unit, int breadth, int spare);

// Moves member towards cell (CellsPerWeek: anywhere) by the change search
// and places the unit: 1 when the unit stands in a cell at the end.
int MoveAsideAndPlace(int member, int cell, int unit, int spare);

// Lets the teacher accept a class at the cell by emptying another half day
// or freeing another first or last period its conditions require: 1 when
// the unit was placed, -1 or -2 otherwise.
int FreeTeacherHalfDay(int teacher, int cell, int day, int period, int shift, int unit, int spare);

// The unit that keeps the unit's room at the cell from it: the unit there,
// or in a multiple room the one to displace so that the unit's classes fit
// (0 when they fit already).
int UnitToMoveForRoom(int unit, int room, int cell);
// 1 when some teacher has no class at the cell.
int AnyTeacherFreeAtCell(int cell);
// The unit holding the group's cell (a multiple group: from a random part row).
int GroupOccupantAt(int group, int cell);
// The member whose link leads to the unit; the unit itself without a chain
// or when the walk meets the link that closes the chain.
int PreviousChainMember(int unit);
// A cell just before a random cell of the row holding a unit; the last cell
// when none does.
int RandomOccupiedCell(const std::int16_t* row);

// Takes up to three blocking units out and places them and the unit again.
int MultiUnitReshuffle(int unit, int spare);

struct ListedUnit {
  int unit = 0;
  int cell = 254;
};
constexpr int kReshuffleLength = 4;
using ReshuffleList = std::array<ListedUnit, kReshuffleLength>;

// Places the listed units one after the other in free cells, going back to
// the previous position when one finds none: length when all stand, else 0.
int PlaceListByBacktracking(ReshuffleList& list, int length);
// Puts each listed unit back into its cell: 0 when all are back; at the
// first failure the step snapshot is restored and the result is 1.
int PutListedUnitsBack(const ReshuffleList& list, int first, int count);

}  // namespace runs
