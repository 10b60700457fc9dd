/*
 * Finds, for each cell of the week, the nearest blank period earlier and later in the same day
 * among the groups with little room left, and keeps both answers in Model().runBounds.
 * CountGroupUnits picks those groups once through TightGroups, then scans their grids cell by
 * cell. Where they give no bound it copies one from the derived day tables, so those must be ready
 * first. RunBoundBefore and RunBoundAfter only read what was stored.
 */
#include "model/working/run_bounds.h"

#include <algorithm>
#include <new>
#include <vector>

#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "model/records/cell_grids.h"
#include "model/records/day_tables.h"
#include "model/records/element_kind.h"
#include "model/records/element_record.h"
#include "model/records/elements.h"
#include "model/lists/entry_lists.h"
#include "model/lists/entry_walk.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr int kUnitCountLimit = 255;

int CountFreeCellsOf(const std::uint8_t* grid) {
  int free = 0;
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (GetGridMark(grid, d, p) == kMarkBlank) ++free;
    }
  }
  return free;
}

// Per group the valid units that name it, each unit once, up to 255.
std::vector<int> CountUnitsPerGroup(int groups) {
  std::vector<int> counts(groups, 0);
  // Unit numbers start at 1, so the initial 0 matches no unit and the first mention of a group
  // counts.
  std::vector<int> lastUnit(groups, 0);
  for (int u = 1; u <= UnitCount(); ++u) {
    if (IsUnitInvalid(u)) continue;
    ConstWords e = EntriesOfUnitOrBlock(u, 6);
    const std::uint8_t* end = ListTableEnd(e);
    for (; BoundedWord(e, end) != kEndWord && CanRead(e, end, kEntryFixedWords); e = SkipEntry(e, end)) {
      for (ConstWords g = EntryGroups(e); BoundedWord(g, end) != kEndWord; g += kWordBytes) {
        const int group = services::ReadU16(g);
        if (group >= groups || lastUnit[group] == u) continue;
        lastUnit[group] = u;
        if (counts[group] < kUnitCountLimit) ++counts[group];
      }
    }
  }
  return counts;
}

// Ordinary, not fictitious groups with no more free cells than units.
std::vector<int> TightGroups() {
  const int groups = ElementCount(kCountGroups);
  const std::vector<int> units = CountUnitsPerGroup(groups);
  std::vector<int> tight;
  for (int g = 0; g < groups; ++g) {
    ConstRecord r = GroupRecord(g);
    if (GroupMultiple(r) != 0 || Level(r) == kFictitiousLevel) continue;
    // Equality is already tight: 20 blank cells for 20 units qualify, 21 do not.
    if (CountFreeCellsOf(AvailabilityGrid(r)) <= units[g]) tight.push_back(g);
  }
  return tight;
}

}  // namespace

int CountGroupUnits() {
  RunBoundTables& bounds = Model().runBounds;
  const int cells = CellsPerWeek();
  try {
    // Both tables get their full size here, so the loops below can write by index; if either
    // allocation fails, both are emptied.
    bounds.before.assign(cells, 0);
    bounds.after.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    FreeRunBoundTables();
    services::ShowErrorById(services::kStrNoMemory);
    return 0;
  }
  const std::vector<int> tight = TightGroups();
  const int periods = PeriodsPerDay();
  const DerivedDayTables& t = DayTables();
  for (int d = 0; d < DayCount(); ++d) {
    for (int p = 0; p < periods; ++p) {
      // Both start values lie outside the day, so the first blank period found replaces them, and
      // an unchanged value later means that none was found.
      int before = -1;
      int after = periods;
      for (int g : tight) {
        const std::uint8_t* grid = AvailabilityGrid(GroupRecord(g));
        // A group that is not blank in this cell puts no bound on it.
        if (GetGridMark(grid, d, p) != kMarkBlank) continue;
        for (int q = p - 1; q >= 0; --q) {
          if (GetGridMark(grid, d, q) == kMarkBlank) {
            // The closest period over all tight groups wins: for p = 5, blanks at 1 in one group
            // and 3 in another give before = 3.
            before = std::max(before, q);
            break;
          }
        }
        for (int q = p + 1; q < periods; ++q) {
          if (GetGridMark(grid, d, q) == kMarkBlank) {
            after = std::min(after, q);
            break;
          }
        }
      }
      // Period 0 has nothing earlier to scan, so its lower bound comes from the day tables; the
      // same holds for the last period and its upper bound.
      if (before == -1) before = t.periodBefore[p];
      if (after == periods) after = t.periodAfter[p];
      bounds.before[d * periods + p] = before;
      bounds.after[d * periods + p] = after;
    }
  }
  return 1;
}

void FreeRunBoundTables() {
  // With empty tables the readers below fall back to -1 and the periods per day for every cell.
  Model().runBounds.before = {};
  Model().runBounds.after = {};
}

int RunBoundBefore(int cell) {
  const auto& table = Model().runBounds.before;
  return cell >= 0 && static_cast<std::size_t>(cell) < table.size() ? table[cell] : -1;
}

int RunBoundAfter(int cell) {
  const auto& table = Model().runBounds.after;
  return cell >= 0 && static_cast<std::size_t>(cell) < table.size() ? table[cell] : PeriodsPerDay();
}

}  // namespace model
