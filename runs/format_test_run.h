#pragma once
// What "Probar y/o cambiar formatos" keeps while it works: the format choice
// of every unit (now, at the start, last applied to the units, and the best
// of the placing of groups), the units' tried marks, the ranges of the
// groups in the placing order, and the operations the element passes and
// the placing of groups share.
#include <cstdint>
#include <vector>

#include "runs/run_shorthands.h"
#include "units/units.h"

namespace runs {

// Tried marks per unit: given up in the placing of groups, tried in the
// current change step, a unit of a group to place.
constexpr std::uint8_t kTriedGivenUp = 0x01;
constexpr std::uint8_t kTriedInStep = 0x02;
constexpr std::uint8_t kTriedToPlace = 0x80;
// The scratch mark of a related group in the test's selection.
constexpr std::uint8_t kRelatedGroupMark = 0x80;
constexpr std::uint8_t kPlaceGroupsBit = 0x08;
// The unit field query by group.
constexpr int kGroupsQuery = 1;

struct FormatTestRun {
  units::FormatChoices current;
  units::FormatChoices start;
  units::FormatChoices applied;
  units::FormatChoices best;
  std::vector<std::uint8_t> tried;
  // Per group the first position of its range in the placing order; one
  // more entry after the last group ends the last range.
  std::vector<int> groupRanges;
  // The test's selection, one byte per element index (bit 0 groups, 1
  // rooms, 2 teachers to test, 3 groups to place).
  std::vector<std::uint8_t> selection;
  bool canChange = false;
  int changes = 0;  // the format changes of the passes, then of the placing of groups, shown on the panel
};

// The time a unit may take, read as the search goes (F5 changes it).
std::uint32_t UnitTimeLimitMs();

// A unit's choice can still move (it is a format, not excluded).
bool IsChangeable(const FormatTestRun& run, int unit);
// The tried flags of every unit cleared of the bits.
void ClearTried(FormatTestRun& run, std::uint8_t bits);

// The working timetable's view of the units (IsPlaced, IsFixed, UnitAt and
// LastPosition come from run_shorthands.h).
bool IsOrdinaryGroup(int group);

// RemoveUnit on every valid unit that stands in a cell and is not fixed.
void TakeOutNonFixedUnits();
// RemoveUnit on every placed member of the unit's chain and every placed
// unit that its members' relation words name.
void TakeOutChainAndRelatedUnits(int unit);
// The units from the first pending position on that stand in no cell.
int CountUnplacedFromPendingPosition();
// Clears the related-group marks and the element marks; marks the unit's
// rooms (not 0, no multiple room, alone in their ring) with 2 and its
// teachers (not 0) with 4, the first of each returned; its ordinary groups
// and those of every valid unit naming a marked room or teacher get the
// related-group mark.
void MarkRelatedElementsOfUnit(FormatTestRun& run, int unit, int* firstTeacher, int* firstRoom);
// Among the units of the positions whose choice can move, a selection sort
// by the display position of their first entry's subject; the other units
// keep their positions.
void SortChangeableUnitsBySubject(const FormatTestRun& run, int first, int end);
// The chain whose leading unit is at the position: each member tried in
// turn while memberWhile says so, the first that stands ends it. The last
// member tried, or 0 when the chain stands.
int PlaceChainAt(int position, bool chainMembersOnly);
// Moves the unit's choice to its next format: false when it comes back to
// its start choice (the unit is exhausted), or when its class could not be
// chained to it (the choices stay as applied). Otherwise the units are chained
// to their new formats with every non-fixed unit out when takeOutAll, the
// counts recounted and the step snapshot saved.
bool MoveUnitFormat(FormatTestRun& run, int unit, bool takeOutAll);

// The passes over the groups, rooms and teachers. 1 when a format changed
// and every unit got placed, 0 placed without a change, -1 not all placed.
int TryElementFormats(FormatTestRun& run, int kind, int element);
// The placing order with the element's units last: 0 go on, 1 the user
// cancelled, 2 more units than free cells and the user went on.
int PrepareElementPlacingOrder(int kind, int element, int options);
// The placing of the chosen groups: the units left unplaced.
int PlaceGroupsWithFormatChanges(FormatTestRun& run);

}  // namespace runs
