#pragma once
// The variant gap moves: instead of one change search, the moved class is
// taken out and re-placed together with a list of units taken out around
// it (the units blocking its cell, its related units, or one unit it
// exchanges places with). A variant that cannot place its whole list puts
// the timetable back as it was before the move.
#include <cstdint>
#include <vector>

#include "runs/change_passes.h"

namespace runs {

// The evaluation of a unit's cells that the variant moves and the change
// passes ask for: soft codes (kSoftBit set) with locked or protected units
// kept, over the week or at level three in one cell, and the most units
// blocking one cell that they look at.
constexpr int kSoftBit = 0x10;
constexpr int kSearchOptions = 12;
constexpr int kWeekLevel = 255;
constexpr int kLevelThree = 3;
constexpr int kMaxBlockers = 16;

constexpr int kGapMoveDisplaced = 2;       // the units blocking the class's cell, locked units kept
constexpr int kGapMoveRelated = 4;         // the related units of the class
constexpr int kGapMoveExchange = 8;        // one unit exchanges places with the class
constexpr int kGapMoveRelatedLocked = 16;  // the related units, locked units kept

// The listed table of a variant: bit 0 the relatives of the class (never
// taken out by the related-units list), bit 1 a unit in the list.
constexpr std::uint8_t kGapRelative = 0x01;
constexpr std::uint8_t kGapListed = 0x02;

// One variant move of the unit towards the target cell (254 none): 1 when
// every listed unit stands again, else 0 with the timetable as before.
int VariantGapMove(int flags, int unit, int target);

// ExpandDisplacedList: the first unplaced unit of the list is locked with
// its chain; the units blocking the cell chosen for its leading unit (or,
// for a unit of a group whose free cells are to be filled, a unit of that
// group moved into a free cell of it) are taken out and appended. The new
// length, 0 when no unit of the list is unplaced; `more` says whether units
// were taken out.
int ExpandDisplacedList(ReplaceList& list, bool& more, int target);

// RelistRelatedForGapMove: the first unplaced unit of the list with its
// chain, then by levels the placed units linked to it, sharing a group,
// sharing any element, and listed units sharing one, taken out with their
// dependents until some were appended. The new length (0 when no unit is
// unplaced); `added` the units appended.
int RelistRelatedForGapMove(ReplaceList& list, int& added);

// PlaceListedUnits: places the unplaced units of the list by the gap
// variant of the change search, the first with the target as preferred
// cell; the number of listed units left unplaced.
int PlaceListedUnits(ReplaceList& list, int target);

// The gap remover's move-flags value: 16 before its first cycle, 1 from
// then on; with bit 1 or bit 4 set a unit that cannot be placed first
// locks the listed units that stand.
int& GapMoveFlagsValue();

}  // namespace runs
