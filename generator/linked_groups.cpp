/*
 * Finds the group's partner, tests whether the added classes would break the pair's limit, and if
 * so tries four sources of a movable unit until one gives a result. Both the first source and the
 * first cell of a search are random, so repeated calls can name different units.
 */
#include "generator/linked_groups.h"

#include "generator/engine_tables.h"
#include "generator/multiple_groups.h"
#include "model/model.h"
#include "services/random.h"

namespace generator {
namespace {

constexpr int kWays = 4;

int Occupant(int group, int cell) { return model::GetGroupCellOccupant(group, cell); }

// The group's partner: the group it is linked to, or else the group linked
// to it; model::kNoPartner when none.
struct Partner {
  int group = model::kNoPartner;
  bool linkedTo = false;
};

Partner PartnerOf(int group) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int first = FirstLinkedGroup(group);
  if (first >= 0 && first < groups) return {first, true};
  const int second = SecondLinkedGroup(group);
  if (second >= 0 && second < groups) return {second, false};
  return {};
}

bool PairOverLimit(int group, const Partner& h, int cell, int need) {
  // With need 1 and both occupants 0, one class is missing; a limit of 3 with 3 classes pending is
  // then broken on either branch, as 3 - 1 < 3 and 3 < 3 + 1. A partner occupant of 1 gives 0
  // missing, and the limit is not read.
  const int missing = need + Occupant(group, cell) - Occupant(h.group, cell);
  if (missing <= 0) return false;
  if (h.linkedTo) {
    const int limit = LinkedGroupCounts(group);
    return limit > 0 && GroupPendingClasses(group) - need < limit;
  }
  const int limit = LinkedGroupCounts(h.group);
  return limit > 0 && GroupPendingClasses(h.group) < limit + missing;
}

// A movable unit of `group` at a cell, searched from a random cell, where
// `group` has more classes than `other`.
int UnitWhereAlone(int group, int other) {
  const int cells = model::Working().cellsPerWeek;
  const int start = services::RandomBelow(cells);
  for (int i = 0; i < cells; ++i) {
    // Wraps past the week's end, so each cell is tried at most once: with 10 cells, start 8 and i
    // 3 give cell 1.
    const int c = (start + i) % cells;
    if (Occupant(other, c) >= Occupant(group, c)) continue;
    if (const int unit = MovableUnitOfGroupAt(group, c)) return unit;
  }
  return 0;
}

}  // namespace

int PickUnitToFreeLinkedGroups(int group, int cell, int need) {
  const Partner h = PartnerOf(group);
  if (h.group == model::kNoPartner || !PairOverLimit(group, h, cell, need)) return 0;
  const int start = services::RandomBelow(kWays);
  for (int i = 0; i < kWays; ++i) {
    int unit = 0;
    switch ((start + i) % kWays) {
      case 0:
        unit = MovableUnitOfGroupAt(group, cell);
        break;
      case 1:
        unit = UnitWhereAlone(group, h.group);
        break;
      case 2:
        // For a partner found through the second link the unit stays 0 and the loop goes on to the
        // next way.
        if (h.linkedTo) unit = MovableUnitOfGroupAt(h.group, cell);
        break;
      default:
        unit = UnitWhereAlone(h.group, group);
        break;
    }
    if (unit > 0) return unit;
  }
  return 0;
}

}  // namespace generator
