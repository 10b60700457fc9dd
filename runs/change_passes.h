#pragma once
// The change passes of a difficult unit ("Reponer"): each pass takes a small
// set of placed units out of the timetable by one rule and places the
// difficult unit and those units again, the hardest first; when every one of
// them finds a cell the pass has succeeded, else the timetable goes back to
// snapshot 2, the state saved when the unit ran out of attempts. The rules:
// the units blocking the cells the unit could take, the units sharing an
// element with it, the units of its groups and linked groups, one unit of
// similar elements swapped with it, and the units blocking each cell.
#include <cstdint>
#include <vector>

namespace runs {

// The pass codes (the panel names each by string 907 + code).
constexpr int kPassImplicatedUnits = 1;
constexpr int kPassRelatedGroups = 2;
constexpr int kPassRelatedUnits = 3;
constexpr int kPassDayHourUnits = 4;
constexpr int kPassPossibleCells = 7;

// "Número de veces:" repetitions of the five passes for the unit, with the
// preference removal held and units on marked cells frozen meanwhile: 1
// when a pass placed every unit of its list.
int RunRefillRounds(int unit, int column);

// One pass: 1 when it succeeded, 0 when the next pass follows, -1 when the
// repetitions end.
int RunChangePass(int code, int unit, int column);

// The units of the list to re-place: entry 0 the difficult unit.
struct ReplaceList {
  std::vector<int> units;
  std::vector<std::uint8_t>* listed = nullptr;  // one byte per unit: bit set when in the list
  std::uint8_t bit = 0x01;                      // the bit of `listed` that says so
  int taken = 0;
  void Append(int unit);
};
// The entry to place next: entry 0 when unplaced, else the first unplaced
// entry whose leading unit has no possible cell at all, else the first
// unplaced entry; -1 when every entry stands.
int PickListedEntry(const ReplaceList& list);
// For a unit of a group whose free cells are to be filled (bit 0x40 of its
// UnitPlacingFlags): from a random cell on, the first cell where such a
// group of the unit has no unit, and that group; 254 when none.
int FindFreeCellOfFillGroup(int unit, int* group);
// Whether v and cur share an element while v keeps one of its own.
int SharesElementsButDiffers(int v, int cur);
// The list of the possible-cells pass: for the first unplaced entry, the
// units of its group to fill that could make way, else the units of its
// elements' rows, the units in the cell to fill, and when none of these was
// taken out the units blocking one cell it could take by displacing. The
// units taken out are appended (their count in list.taken); returns the
// list's length, 0 when every entry stands.
int RelistBlockersOfPossibleCells(ReplaceList& list);
// Places the units of the list again: the number still unplaced (0 success).
int ReplaceListedUnits(int code, ReplaceList& list, int column, int tryNumber);

// 1 when the unit (any member of its chain) stands on a cell that its
// subject, room, teacher or a group marked, beyond what the relaxations let
// pass (relaxed: the run's own relaxations count too).
int UnitBreaksCellMark(int unit, int relaxed);
// Units standing on marked cells are fixed during the passes, then freed.
void FreezeUnitsOnMarks();
void ThawUnitsOnMarks();

// The timed moving "Mover reponer seg." for one unit: 1 when it got placed.
int MoveTimetableForUnit(int unit);

}  // namespace runs
