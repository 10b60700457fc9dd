/*
 * Tests whether a unit can stand only in recess periods, and measures and extends unit records in
 * the unit table. The test for an unplaced unit gathers the cells of all its elements in one mask
 * and searches what stays blank, while the two record functions work from the offsets of
 * neighbouring units.
 */
#include "model/lists/recess_units.h"

#include <cstdint>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
#include "model/lists/unit_editing.h"
#include "model/lists/unit_queries_walk.h"
#include "model/records/cell_grids.h"
#include "model/records/grid_layout.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"
#include "model/records/table_registry.h"

namespace model {
namespace {

constexpr int kMaskCells = 252;

bool IsRecessPeriod(int period) { return Parameters()[kPeriodLabel2Offset + period] == '-'; }

}  // namespace

int UnitFitsOnlyInRecesses(int unit) {
  if (!IsValidUnit(unit)) return 0;
  const int placement = GetUnitPlacementWord(unit);
  if (placement != kNotPlaced) return IsRecessPeriod(PeriodOfPlacement(placement) % kMaxPeriods) ? 1 : 0;
  std::uint8_t mask[kCellMaskSize] = {};
  ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
    AddElementToCellMask(mask, e.subject, kSubjects);
    // Number 0 means no room or no teacher here and adds nothing to the mask.
    if (e.room != 0) AddElementToCellMask(mask, e.room, kRooms);
    if (e.teacher != 0) AddElementToCellMask(mask, e.teacher, kTeachers);
    ForEachGroupOfEntry(entry, [&](ConstWords, int group) { AddElementToCellMask(mask, group, kGroups); });
  });
  const int periods = PeriodsPerDay();
  bool recessCell = false;
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods && day * periods + p < kMaskCells; ++p) {
      // A cell is free only if no element filled it; with 7 periods per day, day 2 and period 3
      // are mask byte 17.
      if (IsNoClassCell(day, p) || mask[day * periods + p] != 0) continue;
      if (!IsRecessPeriod(p)) return 0;
      recessCell = true;
    }
  }
  return recessCell ? 1 : 0;
}

int UnitRecordBytes(int unit) {
  const ListOffsetTables& t = OffsetTables();
  return OffsetOf(t.unitEntries, unit + 1) - OffsetOf(t.unitEntries, unit) + OffsetOf(t.unitRelations, unit + 1) -
         OffsetOf(t.unitRelations, unit);
}

bool AppendUnitWords(int unit, std::span<const int> words) {
  if (!IsValidUnit(unit) || RebuildUnitIndex() == nullptr) return false;
  // The index is rebuilt first because this offset depends on it: the next unit's start less one
  // word is this unit's end marker, and replacing 0 words there puts the new ones in front.
  const int endWord = OffsetOf(OffsetTables().unitEntries, unit + 1) - kWordBytes;
  return SpliceUnitListWords(TableData(kUnitTable) + endWord, 0, words);
}

}  // namespace model
