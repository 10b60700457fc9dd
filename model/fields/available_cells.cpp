/*
 * Adds up what an element has free and what its units already take, and repeats this over the ring
 * when the element is a room. The period flags decide per kind which of two free cell counts is
 * used.
 */
#include "model/fields/available_cells.h"

#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/relations/relations.h"

namespace model {
namespace {

// The cell-set usage bits that make the options count for each kind.
int OptionUsageMask(int kind) {
  switch (kind) {
    case kGroups: return 3;
    case kRooms: return 2;
    case kTeachers: return 6;
    default: return 0;
  }
}

}  // namespace

bool FreeCellOptionsApply(int kind) { return (DayTables().periodSetFlags & OptionUsageMask(kind)) != 0; }

std::vector<int> EquivalentRoomRing(int kind, int element) {
  std::vector<int> ring = {element};
  if (kind != kRooms) return ring;
  int room = NextEquivalentRoom(element);
  // The step limit ends the walk if the links never lead back to the first room.
  for (int steps = 0; room > 0 && room != element && steps < ElementCountOfKind(kRooms); ++steps) {
    ring.push_back(room);
    room = NextEquivalentRoom(room);
  }
  return ring;
}

int ElementFreeCells(int kind, int element, Halves* halves) {
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
  return FreeCellOptionsApply(kind) ? CountGridFreeCellsWithOptions(grid, kind, element, halves)
                                    : CountFreeCells(grid, halves);
}

// The caller's halves are added to and not cleared, so they must hold a starting value.
int ElementAvailableCells(int kind, int element, Halves* halves) {
  int all = 0;
  for (int e : EquivalentRoomRing(kind, element)) {
    Halves own{};
    all += ElementFreeCells(kind, e, &own);
    if (UnitCount() > 0) all += TallyElementInUnits(kind, e, &own);
    if (halves != nullptr) {
      (*halves)[0] += own[0];
      (*halves)[1] += own[1];
    }
  }
  return all;
}

}  // namespace model
