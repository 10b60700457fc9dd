// Which mixed classes a run may place: those the free edge cells of their
// groups leave room for.
#include <algorithm>
#include <vector>

#include "model/lists/group_shares.h"
#include "model/lists/unit_cell_mask.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/group_value.h"
#include "model/relations/multiple_groups.h"

namespace model {
namespace {

// A period outside the table's range counts as no edge, so the lookup never leaves
// periodBandClass.
bool IsEdgePeriod(int period) {
  return period >= 0 && period < kMaxPeriods && DayTables().periodBandClass[static_cast<std::size_t>(period)] != 0;
}

// The valid units of every group, in unit order.
std::vector<std::vector<int>> UnitsOfGroups() {
  std::vector<std::vector<int>> units(static_cast<std::size_t>(ElementCountOfKind(kGroups)));
  for (int u = 1; u <= UnitCount(); ++u) {
    if (IsUnitInvalid(u) != 0) continue;
    ForEachUnitGroup(u, [&](ConstWords, int g) {
      if (g < 0 || g >= static_cast<int>(units.size())) return;
      std::vector<int>& list = units[static_cast<std::size_t>(g)];
      // Units are visited in ascending order, so a repeat of unit u for this group can only sit at
      // the back of the list. Without this test a unit with two entries for one group would count
      // twice in the list size and in the marked total of FillUnitFormatFlags.
      if (list.empty() || list.back() != u) list.push_back(u);
    });
  }
  return units;
}

}  // namespace

std::vector<std::uint8_t> MarkTeachersOfOrdinaryClasses() {
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(ElementCountOfKind(kTeachers)), 0);
  for (int u = 1; u <= UnitCount(); ++u) {
    // The result depends on the stored mixed-class flags, so RefreshMixedClassFlags has to run
    // first when the shares have changed.
    if (IsUnitInvalid(u) != 0 || HasMixedClassFlag(u)) continue;
    bool realGroup = false;
    ForEachUnitGroup(u, [&](ConstWords, int g) { realGroup = realGroup || IsRealGroup(g); });
    if (!realGroup) continue;
    ForEachUnitEntry(u, [&](ConstWords, const UnpackedUnitEntry& e) {
      if (e.teacher > 0 && e.teacher < static_cast<int>(marks.size())) marks[static_cast<std::size_t>(e.teacher)] = 1;
    });
  }
  return marks;
}

// A mark of 0 is a free cell; the first free one outside the edge periods settles the answer as 0.
// A unit with no free cell at all therefore gives 1, and an invalid unit gives 0.
int OnlyEdgeCellsFree(int unit) {
  if (!IsValidUnit(unit)) return 0;
  const std::vector<std::uint8_t> marked = CombineUnitElementCells(unit);
  const int periods = PeriodsPerDay();
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < periods; ++p) {
      // Cells are numbered day by day: with 6 periods a day, period 3 of day 2 is cell 15.
      const auto cell = static_cast<std::size_t>(day * periods + p);
      if (cell < marked.size() && marked[cell] == 0 && !IsEdgePeriod(p)) return 0;
    }
  }
  return 1;
}

int CountFreeEdgeCells(int group) {
  if (group < 0 || group >= ElementCountOfKind(kGroups)) return 0;
  const std::uint8_t* grid = AvailabilityGrid(ElementRecordAt(kGroups, group));
  int count = 0;
  for (int day = 0; day < DayCount(); ++day) {
    for (int p = 0; p < PeriodsPerDay(); ++p) {
      if (IsEdgePeriod(p) && GetGridMark(grid, day, p) == 0) ++count;
    }
  }
  return count;
}

void SortUnitsByMixedValue(std::vector<int>& units, const std::vector<float>& values) {
  // Positions are sorted instead of units because values runs parallel to the unsorted list. Equal
  // values keep their order: units 5, 8, 9 with values 2, 1.5, 2 become 8, 5, 9.
  std::vector<std::size_t> order(units.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  std::vector<int> sorted;
  for (std::size_t i : order) sorted.push_back(units[i]);
  units = std::move(sorted);
}

int FillUnitFormatFlags(std::uint8_t* unitMap) {
  if (unitMap == nullptr) return 0;
  if (ComputeGroupShares(kSharesFromUnits, kSharesInRecords) < 0) {
    for (int u = 1; u <= UnitCount(); ++u) {
      // The failed computation changed nothing, so the flags read here are the ones stored
      // earlier.
      if (!HasMixedClassFlag(u)) unitMap[u] |= 1;
    }
    return 0;
  }
  // The order matters: the flags are derived from the shares just stored, and the teacher marks
  // below are derived from the flags.
  RefreshMixedClassFlags();
  std::vector<std::uint8_t> excluded = MarkTeachersOfOrdinaryClasses();
  // MixedClassValue takes a map of teachers to leave out, so the marks are inverted: teachers of
  // ordinary classes become 0 and count, the others become 1.
  for (std::uint8_t& t : excluded) t = t != 0 ? 0 : 1;
  // An invalid unit takes no part in the shares: it is never a mixed class
  // to place.
  for (int u = 1; u <= UnitCount(); ++u) {
    float value = 0;
    if (!HasMixedClassFlag(u)) {
      unitMap[u] = 1;
    } else {
      MixedClassValue(u, kSharesFromUnits, &value, excluded.data());
      unitMap[u] = value <= 1.0f ? 1 : 0;
    }
  }
  const std::vector<std::vector<int>> units = UnitsOfGroups();
  for (int g = 0; g < static_cast<int>(units.size()); ++g) {
    if (GroupValue(g) <= 0) continue;
    const std::vector<int>& own = units[static_cast<std::size_t>(g)];
    int marked = 0;
    std::vector<int> open;
    for (int u : own) {
      // The map is read again for each group, so a unit marked on behalf of an earlier group
      // already takes one of this group's edge cells.
      if (unitMap[u] != 0) {
        ++marked;
      } else {
        open.push_back(u);
      }
    }
    const int edge = CountFreeEdgeCells(g);
    if (edge >= static_cast<int>(own.size()) || edge <= marked) continue;
    std::vector<float> values;
    for (int u : open) {
      float v = 0;
      // No teacher is excluded here, unlike in the first pass: the ranking uses the full mixed
      // value.
      MixedClassValue(u, kSharesFromUnits, &v, nullptr);
      values.push_back(v);
    }
    SortUnitsByMixedValue(open, values);
    // Edge cells not used up by marked units go to the open units with the lowest values. With 8
    // units, 3 of them marked, and 5 free edge cells, the first 2 open units are marked.
    for (int i = 0; i < edge - marked && i < static_cast<int>(open.size()); ++i) unitMap[open[static_cast<std::size_t>(i)]] = 1;
  }
  return 1;
}

}  // namespace model
