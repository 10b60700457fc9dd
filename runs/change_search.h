#pragma once
// The change search: places a unit even where no cell is free for it, by
// asking which placed unit blocks a cell and moving that unit elsewhere by
// the same search one level deeper. Every level that takes a placed unit out
// first saves timetable snapshot 4 + depth and restores it when it fails, so
// a failed branch leaves the timetable as the level found it. One algorithm
// serves three variants: the placing search of the placing strategies, the
// gap search of the gap removers and the fill search of the placing order.
#include <cstdint>

namespace runs {

enum class SearchVariant { kPlacing, kGap, kFill };

// Start a search for the unit: above 0 when the unit (and its chain) now
// stands in a cell. `preferred` is a cell to try first, or 254 for none.
int StartChangeSearch(int unit, int preferred);
int StartGapChangeSearch(int unit, int preferred);
int StartFillChangeSearch(int unit, int preferred);

// retries + 1 placing searches at check level 1, then one at level 2: 1 when
// the unit stands in a cell (at once when it already did), else 0.
int PlaceWithRetries(int unit, int retries);

// One level of the search: 1 the unit stands in a new cell; 0 refused, or
// the unit is back in its old cell or still unplaced with the timetable
// otherwise as the step found it; -1 failed, the timetable restored to the
// step's snapshot.
int ChangeSearchStep(SearchVariant variant, int unit, int preferred);

// Places again every unit of the current depth's dependent list that is
// unplaced: 1 when all of them stand in a cell, else 0.
int ReplaceDependentUnits(SearchVariant variant, int count);

// ChooseScanStart on the codes just evaluated for the whole week: the first
// free cell other than the preferred one; else a random cell among those of
// at most the level whose cost is within the threshold; 255 when none.
int ChooseScanStart(std::uint8_t* codes, int level, int preferred);
// The cost threshold of ChooseScanStart for the smallest candidate cost.
int ScanStartThreshold(int smallestCost);

// A cell of the unit's first group whose free cells are to be filled, where
// the group is free and the unit qualifies at level 3 (not the excluded
// cell), searched once over the week from a random cell; 254 when none.
int FindFreeGroupCellForUnit(int unit, int excludedCell);

// The breadth of a step at the depth: the cells whose blockers it tries.
int SearchBreadth(int depth);

// The run's refill phase is on (the placing then works in gap mode).
bool RefillPhaseOn();
// True when the seconds since the run started differ from those of the
// clock drawn last, which they become.
bool RunClockSecondChanged();
// The clock of the run panel, drawn when its second changed since the last
// drawing: hours, minutes and seconds since the run started, on line 21 (on
// line 15 to the right while Quitar huecos/Indefinido runs).
void DrawSearchClock();

}  // namespace runs
