// What an evaluation sheet lists: its groups and a row per teacher.
#include <array>
#include <cstddef>
#include <vector>

#include "model/model.h"
#include "print/print_state.h"
#include "print/sheets/evaluation_sheets.h"

namespace print {

std::vector<int> EvaluationSheetGroups(const EvaluationRun& run, int group) {
  std::vector<int> groups{group};
  if (!run.subgroups) return groups;
  for (int slot = 0; slot < model::kSubgroupSlotCount; ++slot) {
    const int subgroup = model::SubgroupInSlot(group, slot);
    // A negative subgroup marks a slot without one; the slots after it are still looked at.
    if (subgroup >= 0 && model::PassesLevel63Filter(model::kGroups, subgroup) != 0) groups.push_back(subgroup);
  }
  return groups;
}

std::vector<SheetClass> EvaluationSheetRows(const EvaluationRun& run, const std::vector<int>& sheetGroups) {
  // Indexed by display position, with one place more for kDataListingNoGroup. The loop below never
  // sets that place, so a row without a group can be looked up and is found unmarked.
  std::array<bool, kDataListingNoGroup + 1> marked{};
  for (int group : sheetGroups) {
    const int position = model::OrderPositionOf(model::kGroups, group);
    if (position >= 0 && position < kDataListingNoGroup) marked[static_cast<std::size_t>(position)] = true;
  }
  const auto isMarked = [&](const DataListingRow& row) {
    const int position = row[model::kGroups];
    return position >= 0 && position <= kDataListingNoGroup && marked[static_cast<std::size_t>(position)];
  };
  const bool withGroups = sheetGroups.size() > 1;
  const std::vector<DataListingRow>& rows = run.rows;
  std::vector<SheetClass> sheetRows;
  // Takes one run of equal teacher positions at a time, which relies on the rows being sorted by
  // teacher. With teacher, group and subject at (3,2,5), (3,2,6) and (4,2,5) and group position 2
  // marked, the first run gives a row with two subjects and the second a row with one.
  for (std::size_t l = 0; l < rows.size();) {
    const int position = rows[l][model::kTeachers];
    std::size_t end = l;
    while (end < rows.size() && rows[end][model::kTeachers] == position) ++end;
    const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
    SheetClass row{{model::kTeachers, teacher}};
    for (std::size_t r = l; r < end; ++r) {
      if (!isMarked(rows[r])) continue;
      row.push_back({model::kSubjects, model::ElementAtOrderPosition(model::kSubjects, rows[r][model::kSubjects])});
      if (withGroups) row.push_back({model::kGroups, model::ElementAtOrderPosition(model::kGroups, rows[r][model::kGroups])});
    }
    // A size of 1 means the teacher alone, with no subject taught to these groups, so no row is
    // kept.
    if (teacher > 0 && row.size() > 1) sheetRows.push_back(std::move(row));
    l = end;
  }
  return sheetRows;
}

std::vector<int> ChosenEvaluationGroups() {
  std::vector<int> groups;
  // Walking positions instead of element numbers is what gives the display order.
  for (int position = 0; position < model::ElementCountOfKind(model::kGroups); ++position) {
    const int group = model::ElementAtOrderPosition(model::kGroups, position);
    if (group >= 0 && (PrintMark(group) & kMarkOutput) != 0) groups.push_back(group);
  }
  return groups;
}

}  // namespace print
