#include "model/lists/recess_units.h"

#include <cstring>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/lists/offset_tables.h"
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
    if (e.room != 0) AddElementToCellMask(mask, e.room, kRooms);
    if (e.teacher != 0) AddElementToCellMask(mask, e.teacher, kTeachers);
    ForEachGroupOfEntry(entry, [&](ConstWords, int group) { AddElementToCellMask(mask, group, kGroups); });
  });
  const int periods = PeriodsPerDay();
  bool recessCell = false;
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods && day * periods + p < kMaskCells; ++p) {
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
  const ListOffsetTables& t = OffsetTables();
  const int endMarker = OffsetOf(t.unitEntries, unit + 1) - kWordBytes;
  const int used = OffsetOf(t.unitEntries, UnitCount() + 1) + kWordBytes;
  const int added = static_cast<int>(words.size()) * kWordBytes;
  if (endMarker < 0 || used > TableCapacity(kUnitTable)) return false;
  std::uint8_t* table = GrowTable(kUnitTable, used + added, 0);
  if (table == nullptr) return false;
  std::memmove(table + endMarker + added, table + endMarker, static_cast<std::size_t>(used - endMarker));
  for (std::size_t i = 0; i < words.size(); ++i) SetWordAt(table + endMarker, static_cast<int>(i), words[i]);
  RebuildUnitIndex();
  return true;
}

}  // namespace model
