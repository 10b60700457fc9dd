/*
 * Folds one of two neighbouring equal periods into the other. FindJoinablePeriod picks the pair,
 * and MergePeriodIntoPrevious carries the types, placed units and marks over to p - 1. The merge
 * has to come before p is deleted, since a deletion takes units still placed at p out of the
 * timetable.
 */
#include "model/records/period_joining.h"

#include <algorithm>

#include "model/lists/entry_lists.h"
#include "model/lists/unit_entry.h"
#include "model/records/cell_grids.h"
#include "model/records/element_kind.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/parameter_block.h"
#include "model/records/period_incompatibilities.h"

namespace model {
namespace {

int Start(int p) { return ParameterWord(kPeriodStartOffset + 2 * p); }
int End(int p) { return ParameterWord(kPeriodEndOffset + 2 * p); }

bool SameClassDays(int p, int q) {
  for (int day = 0; day < DayCount(); ++day) {
    if (IsNoClassCell(day, p) != IsNoClassCell(day, q)) return false;
  }
  return true;
}

}  // namespace

int FindJoinablePeriod() {
  for (int p = PeriodsPerDay() - 1; p >= 1; --p) {
    // Two periods without times both read 0 and would otherwise compare equal.
    if (Start(p) != 0 && Start(p) == Start(p - 1) && End(p) == End(p - 1) &&
        PeriodsIncompatible(p, p - 1, kTotalIncompatibilitySet) && SameClassDays(p, p - 1)) {
      return p;
    }
  }
  return 0;
}

void MergePeriodIntoPrevious(int p) {
  if (p < 1 || p >= PeriodsPerDay()) return;
  Parameters()[kPeriodOptionOffset + p - 1] |= Parameters()[kPeriodOptionOffset + p];
  for (int u = 1; u <= UnitCount(); ++u) {
    Words entry = UnitEntryListAt(u);
    const int header = WordAt(entry, 0);
    if (!IsPlacedHeader(header) || PeriodOfPlacement(PlacementOfHeader(header)) != p) continue;
    // Swaps the low 11 bits for the same day at p - 1 and keeps the header's other bits.
    SetWordAt(entry, 0, (header & ~0x7FF) | MakePlacement(DayOfPlacement(PlacementOfHeader(header)), p - 1));
  }
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    // Element 0 is left out for rooms and teachers.
    const int first = kind == kRooms || kind == kTeachers ? 1 : 0;
    for (int e = first; e < ElementCountOfKind(kind); ++e) {
      std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, e));
      for (int day = 0; day < DayCount(); ++day) {
        // Marks 3 and 1 give 1.
        SetGridMark(grid, day, p - 1, std::min(GetGridMark(grid, day, p - 1), GetGridMark(grid, day, p)));
      }
    }
  }
}

}  // namespace model
