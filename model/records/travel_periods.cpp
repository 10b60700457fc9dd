/*
 * Opens a new period behind an existing one and divides marks and placed units between the two.
 * InsertTravelPeriod notes the units that must follow their groups, lets InsertOrDeletePeriod make
 * room, and only then fills the new position from the old one. InsertTravelPeriodCells treats the
 * per-cell tables as a separate step, which needs the former period count as an argument and
 * PeriodsPerDay already counting the new period.
 */
#include "model/records/travel_periods.h"

#include <cstring>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/records/cell_grids.h"
#include "model/records/cell_tables.h"
#include "model/records/model_header.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/records/hour_sets.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/parameter_offsets.h"
#include "model/records/period_columns.h"
#include "model/records/period_incompatibilities.h"

namespace model {
namespace {

bool Chosen(const BuildingChoice& choice, int index, std::uint8_t bit) {
  // An index outside the choice array counts as not chosen, so elements numbered 256 or more never
  // move.
  return index >= 0 && index < static_cast<int>(choice.size()) && (choice[static_cast<std::size_t>(index)] & bit) != 0;
}

// The new period's mark of an element, given its mark in the old period;
// the old period's mark may turn to "N".
void SetNewPeriodMarks(int kind, int element, int a, const BuildingChoice& choice, int roomsChosen) {
  std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kind, element));
  for (int day = 0; day < kMaxDays; ++day) {
    // Read before anything is written, because the old period's mark may be replaced below while
    // the new period still needs its former value.
    const int old = GetGridMark(grid, day, a - 1);
    int mark = old;
    if (kind == kGroups || (kind == kRooms && roomsChosen > 0)) {
      const bool moves = Chosen(choice, element, kind == kGroups ? kChosenGroup : kChosenRoom);
      mark = moves ? old : kMarkNo;
      if (moves) SetGridMark(grid, day, a - 1, kMarkNo);
    } else if (kind == kRooms) {
      mark = kMarkBlank;
    }
    SetGridMark(grid, day, a, mark);
  }
}

void CopyPeriodRow(int offset, int size, int from, int to) {
  // Rows lie one after another: with size 2, copying period 3 to 4 moves bytes 6 and 7 of the
  // table to bytes 8 and 9.
  std::memcpy(Parameters() + offset + size * to, Parameters() + offset + size * from, static_cast<std::size_t>(size));
}

bool HasChosenGroup(int unit, const BuildingChoice& choice) {
  bool found = false;
  ForEachUnitGroup(unit, [&](ConstWords, int group) { found = found || Chosen(choice, group, kChosenGroup); });
  return found;
}

}  // namespace

void InsertTravelPeriod(int a, const BuildingChoice& choice, int roomsChosen, int typeByte, int inserted) {
  // Units of the chosen groups at the old period, before the insertion
  // renumbers the later ones.
  std::vector<int> followers;
  for (int u = 1; u <= UnitCount(); ++u) {
    const int header = WordAt(UnitEntryListAt(u), 0);
    if (IsPlacedHeader(header) && PeriodOfPlacement(PlacementOfHeader(header)) == a - 1 && HasChosenGroup(u, choice)) {
      followers.push_back(u);
    }
  }
  MarkDataModified();
  InsertOrDeletePeriod(a, kInsertPeriod, kNewPeriodPlain);
  for (int kind = kSubjects; kind <= kTeachers; ++kind) {
    // Element 0 of rooms and teachers is skipped; their loops start at 1.
    const int first = kind == kRooms || kind == kTeachers ? 1 : 0;
    for (int e = first; e < ElementCountOfKind(kind); ++e) SetNewPeriodMarks(kind, e, a, choice, roomsChosen);
  }
  CopyPeriodRow(kPeriodSettingsOffset, kPeriodSettingsRow, a - 1, a);
  CopyPeriodRow(kPeriodStartOffset, 2, a - 1, a);
  CopyPeriodRow(kPeriodEndOffset, 2, a - 1, a);
  CopyPeriodRow(kBandsOffset, 1, a - 1, a);
  CopyPeriodRow(kHourSetsOffset, 1, a - 1, a);
  CopyPeriodRow(kPeriodCodesOffset, kCodeBytes, a - 1, a);
  // The first insertion (inserted = 0) is labelled 'a', the third 'c'.
  const auto character = static_cast<std::uint8_t>('a' + inserted);
  Parameters()[kPeriodLabelOffset + a] = character;
  Parameters()[kPeriodLabel2Offset + a] = character;
  Parameters()[kPeriodOptionOffset + a] = static_cast<std::uint8_t>(typeByte);
  TogglePeriodIncompatibility(a, a - 1, kTotalIncompatibilitySet);
  for (int u : followers) {
    Words entry = UnitEntryListAt(u);
    // The header is read again because the insertion may have changed it since the units were
    // collected.
    const int header = WordAt(entry, 0);
    // The placement fills the low 11 bits; the bits above are kept, and so is the day, with only
    // the period becoming a.
    SetWordAt(entry, 0, (header & ~0x7FF) | MakePlacement(DayOfPlacement(PlacementOfHeader(header)), a));
  }
}

void InsertTravelPeriodCells(int a, int oldPeriods) {
  // The tables must have their new layout before the loop below indexes them with the new period
  // count.
  ResizeCellTables(a, oldPeriods);
  const int periods = PeriodsPerDay();
  std::uint8_t* tables[] = {Model().header.data() + kCellChoiceMarksOffset, Parameters() + kParameterCellTableOffsets[0],
                            Parameters() + kParameterCellTableOffsets[1], Parameters() + kParameterCellTableOffsets[2]};
  for (std::uint8_t* table : tables) {
    // With 7 periods and a = 3, cell 17 of day 2 takes the value of cell 16.
    for (int day = 0; day < DayCount(); ++day) table[day * periods + a] = table[day * periods + a - 1];
  }
}

}  // namespace model
