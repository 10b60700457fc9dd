/*
 * Builds the list of units per group and derives from it which units share the same groups. The
 * lists come first, because a unit's group set depends on how many listed units attend each group;
 * a filter used while building them therefore also changes the sets. The class search then
 * compares these sets in unit order, so the lowest unit with a given set leads its class.
 */
#include "units/links/group_work_arrays.h"

#include <algorithm>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"

namespace units {
namespace {

constexpr std::size_t kMostClassGroupUnits = 252;

// An empty filter lets every unit through; with a filter, a unit past its end is left out.
bool PassesFilter(std::span<const std::uint8_t> filter, int unit) {
  return filter.empty() || (static_cast<std::size_t>(unit) < filter.size() && filter[static_cast<std::size_t>(unit)] != 0);
}

}  // namespace

std::vector<int> ClassGroupSet(const GroupUnitLists& lists, int unit) {
  std::vector<int> groups;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
    if (g < 0 || static_cast<std::size_t>(g) >= lists.size() || model::IsMultipleGroup(g) != 0) return;
    const std::size_t attended = lists[static_cast<std::size_t>(g)].size();
    if (attended >= 1 && attended <= kMostClassGroupUnits) groups.push_back(g);
  });
  // std::unique drops only neighbouring repeats, and callers use std::includes and binary search
  // on the result, so the order must stay ascending.
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

GroupUnitLists BuildGroupWorkArrays(std::span<const std::uint8_t> filter) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  GroupUnitLists lists(static_cast<std::size_t>(std::max(groups, 0)));
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) != 0 || !PassesFilter(filter, u)) continue;
    model::ForEachUnitGroup(u, [&](model::ConstWords, int g) {
      if (g < 0 || g >= groups) return;
      std::vector<int>& units = lists[static_cast<std::size_t>(g)];
      // Units are walked in ascending order, so a repeat of u can only be the last one added.
      if (units.empty() || units.back() != u) units.push_back(u);
    });
  }
  return lists;
}

int FindCommonUnitClasses(const GroupUnitLists& lists, std::vector<int>& leaders, int& largest) {
  const int units = model::UnitCount();
  std::vector<std::vector<int>> sets(static_cast<std::size_t>(units) + 1);
  for (int u = 1; u <= units; ++u) sets[static_cast<std::size_t>(u)] = ClassGroupSet(lists, u);
  // -1 means not yet decided. The loop settles each unit when it reaches it, so afterwards only
  // the unused index 0 still holds -1.
  leaders.assign(static_cast<std::size_t>(units) + 1, -1);
  largest = 0;
  int classes = 0;
  for (int i = 1; i <= units; ++i) {
    if (leaders[static_cast<std::size_t>(i)] != -1) continue;
    const std::vector<int>& own = sets[static_cast<std::size_t>(i)];
    if (own.size() < 2) {
      leaders[static_cast<std::size_t>(i)] = 0;
      continue;
    }
    leaders[static_cast<std::size_t>(i)] = i;
    ++classes;
    largest = std::max(largest, static_cast<int>(own.size()));
    for (int k = i + 1; k <= units; ++k) {
      const std::vector<int>& other = sets[static_cast<std::size_t>(k)];
      // For a leader with {1, 2, 3}, a later {1, 2, 3} joins it and {1} gets 0, while {1, 2} stays
      // undecided and may lead a class of its own. Because the set is included in the leader's,
      // equal sizes mean equal sets.
      if (leaders[static_cast<std::size_t>(k)] != -1 || !std::includes(own.begin(), own.end(), other.begin(), other.end())) continue;
      if (other.size() < 2) {
        leaders[static_cast<std::size_t>(k)] = 0;
      } else if (other.size() == own.size()) {
        leaders[static_cast<std::size_t>(k)] = i;
      }
    }
  }
  return classes;
}

}  // namespace units
