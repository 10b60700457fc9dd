/*
 * Finds groups that share classes as a set, and for each one the base group its pupils seem to
 * come from. BuildDiversificationUnitMap reduces the units to one for each combination of groups,
 * DiversificationSetOf narrows that unit's groups to a set, and DiversificationSetLine turns the
 * set into bytes. A set list holds the count of common units, then three bytes for each group
 * (group, base group, shared units), then an end marker. FindBaseGroups must fill the base bytes
 * before CheckDiversificationSet reads them. The unit lists of the groups must be sorted, because
 * they are searched by halving.
 */
#include "units/links/diversification_sets.h"

#include <algorithm>
#include <map>
#include <set>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace units {
namespace {

// Counts taken from a group within this limit fit in one byte and stay below the cap of 254 used
// in the lists.
constexpr int kMostSetGroupUnits = 252;

int UnitCountOf(const GroupUnitLists& lists, int g) { return static_cast<int>(lists[static_cast<std::size_t>(g)].size()); }

bool TakesPartInSets(const GroupUnitLists& lists, int g) {
  const int units = UnitCountOf(lists, g);
  return model::IsMultipleGroup(g) == 0 && units >= 1 && units <= kMostSetGroupUnits;
}

bool HasUnit(const GroupUnitLists& lists, int g, int unit) {
  const std::vector<int>& units = lists[static_cast<std::size_t>(g)];
  return std::binary_search(units.begin(), units.end(), unit);
}

// The groups of the list's records.
std::vector<int> SetGroups(const std::vector<std::uint8_t>& list) {
  std::vector<int> groups;
  // Group bytes stand at 1, 4, 7 and so on; the end marker is looked for only there, since a base
  // byte may hold the same value.
  for (std::size_t i = 1; i + 2 < list.size() && list[i] != kSetListEnd; i += 3) groups.push_back(list[i]);
  return groups;
}

// Whether no two groups of the set take their pupils from one base group.
bool BaseGroupsDistinct(const std::vector<std::uint8_t>& list) {
  std::vector<int> bases;
  // The test looks at the group byte before the base: the base byte itself may equal the end
  // marker when no base group was found.
  for (std::size_t i = 2; i + 1 < list.size() && list[i - 1] != kSetListEnd; i += 3) bases.push_back(list[i]);
  std::sort(bases.begin(), bases.end());
  return std::adjacent_find(bases.begin(), bases.end()) == bases.end();
}

// The line of a set: its flags before the list, "none" for a missing base
// group.
std::vector<std::uint8_t> DiversificationSetLine(const std::vector<int>& set, const GroupUnitLists& lists) {
  std::vector<std::uint8_t> list = SetListOf(set);
  const int found = FindBaseGroups(list, lists);
  list[0] = static_cast<std::uint8_t>(std::min(found & ~kGroupWithoutBase, 254));
  std::uint8_t flags = kLineWithoutBase;
  // Only a set with every base group found is checked, because CheckDiversificationSet uses the
  // base numbers as indexes into the lists.
  if ((found & kGroupWithoutBase) == 0) {
    int values[3] = {0, 0, 0};
    flags = static_cast<std::uint8_t>((BaseGroupsDistinct(list) ? kLineHighlighted : 0) |
                                      (CheckDiversificationSet(list, lists, values) == kSetFinding ? kLineDoubtful : 0));
  }
  // Touches the base bytes alone. With two groups these are 2 and 5, while the closing marker
  // stands at 7 and stays. It must wait until the flag for a missing base has been worked out.
  for (std::size_t i = 2; i < list.size(); i += 3) {
    if (list[i] == kSetListEnd) list[i] = kNoBaseGroup;
  }
  list.insert(list.begin(), flags);
  return list;
}

}  // namespace

bool GroupCellFree(int group, int cell) {
  const int periods = model::PeriodsPerDay();
  const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kGroups, group));
  // Cells run through the periods of one day before the next: with 6 periods a day, cell 14 is day
  // 2, period 2, both counted from 0.
  return model::GetGridMark(grid, cell / periods, cell % periods) == model::kMarkBlank;
}

// Gives -1 at the first cell where the two groups differ, otherwise the number of free cells they
// share, which may be 0.
int CompareGroupFreeCells(int a, int b) {
  int both = 0;
  for (int c = 0; c < model::CellsPerWeek(); ++c) {
    const bool freeA = GroupCellFree(a, c);
    if (freeA != GroupCellFree(b, c)) return -1;
    both += freeA ? 1 : 0;
  }
  return both;
}

std::vector<int> DiversificationSetOf(int unit, const GroupUnitLists& lists) {
  std::vector<int> joined;
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
    if (g < 0 || g >= static_cast<int>(lists.size()) || !TakesPartInSets(lists, g)) return;
    if (std::find(joined.begin(), joined.end(), g) != joined.end()) return;
    const int count = UnitCountOf(lists, g);
    // The first group accepted sets the measure. Another joins only with as many units, the same
    // free cells, and exactly one free cell for each unit: two groups of 30 units need the same 30
    // free cells.
    if (!joined.empty() && (count != UnitCountOf(lists, joined[0]) || CompareGroupFreeCells(g, joined[0]) != count)) return;
    joined.push_back(g);
  });
  return joined;
}

std::vector<std::uint8_t> SetListOf(const std::vector<int>& groups) {
  std::vector<std::uint8_t> list{0};
  // Groups 4 and 7 give 0, 4, end, 0, 7, end, 0, end. The base bytes start as the end marker,
  // meaning not found.
  for (const int g : groups) list.insert(list.end(), {static_cast<std::uint8_t>(g), kSetListEnd, 0});
  list.push_back(kSetListEnd);
  return list;
}

std::vector<std::uint8_t> ListDiversificationLines(const GroupUnitLists& lists) {
  const DiversificationUnitMap map = BuildDiversificationUnitMap(lists);
  std::set<std::vector<int>> seen;
  std::vector<std::uint8_t> lines;
  for (int u = 1; u < static_cast<int>(map.first.size()); ++u) {
    // Only the first unit of each combination is looked at, as later ones carry the same groups.
    // Different combinations can still narrow down to one set, which the test on seen drops.
    if (map.first[static_cast<std::size_t>(u)] != u) continue;
    const std::vector<int> set = DiversificationSetOf(u, lists);
    if (set.size() < 2 || !seen.insert(set).second) continue;
    const std::vector<std::uint8_t> line = DiversificationSetLine(set, lists);
    lines.insert(lines.end(), line.begin(), line.end());
  }
  // Every line already closes with its own marker; this extra one closes the whole sequence and is
  // the only byte when there are no sets.
  lines.push_back(kSetListEnd);
  return lines;
}

std::vector<std::uint8_t> ListUnitGroups(int unit) {
  std::vector<std::uint8_t> counts(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)), 0);
  model::ForEachUnitGroup(unit, [&](model::ConstWords, int g) {
    // The count stops at 255 rather than wrapping to 0, which would read as the group being
    // absent.
    if (g >= 0 && g < static_cast<int>(counts.size()) && counts[static_cast<std::size_t>(g)] < 255) {
      ++counts[static_cast<std::size_t>(g)];
    }
  });
  return counts;
}

DiversificationUnitMap BuildDiversificationUnitMap(const GroupUnitLists& lists) {
  DiversificationUnitMap map;
  const int units = model::UnitCount();
  map.first.assign(static_cast<std::size_t>(units + 1), -1);
  std::map<std::vector<int>, int> firstOfSet;
  for (int u = 1; u <= units; ++u) {
    if (model::IsUnitInvalid(u) != 0) continue;
    std::vector<int> groups;
    model::ForEachUnitGroup(u, [&](model::ConstWords, int g) {
      if (g >= 0 && g < static_cast<int>(lists.size()) && TakesPartInSets(lists, g)) groups.push_back(g);
    });
    // Sorting and removing repeats makes the groups a key that does not depend on the order of the
    // unit's entries.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    if (groups.size() < 2) continue;
    // An existing key keeps its value, so every unit points to the lowest-numbered unit with the
    // same groups. Units that are invalid or have fewer than two such groups keep -1.
    const auto [at, added] = firstOfSet.emplace(groups, u);
    map.first[static_cast<std::size_t>(u)] = at->second;
    if (added) {
      ++map.sets;
      map.mostGroups = std::max(map.mostGroups, static_cast<int>(groups.size()));
    }
  }
  return map;
}

int FindBaseGroups(std::vector<std::uint8_t>& list, const GroupUnitLists& lists) {
  const std::vector<int> set = SetGroups(list);
  if (set.empty()) return 0;
  std::vector<int> common;
  for (const int u : lists[static_cast<std::size_t>(set[0])]) {
    // Classes that the whole set attends together are set apart here and left out of the shared
    // counts below.
    if (std::all_of(set.begin(), set.end(), [&](int g) { return HasUnit(lists, g, u); })) common.push_back(u);
  }
  int result = static_cast<int>(common.size());
  for (std::size_t i = 0; i < set.size(); ++i) {
    const int g = set[i];
    int base = kSetListEnd;
    int most = 0;
    for (int h = 0; h < static_cast<int>(lists.size()); ++h) {
      // A base group lies outside the set, is not a multiple group and has as many units as g.
      if (std::find(set.begin(), set.end(), h) != set.end() || model::IsMultipleGroup(h) != 0 ||
          UnitCountOf(lists, h) != UnitCountOf(lists, g)) {
        continue;
      }
      int shared = 0;
      for (const int u : lists[static_cast<std::size_t>(g)]) {
        if (!std::binary_search(common.begin(), common.end(), u) && HasUnit(lists, h, u)) ++shared;
      }
      // On a tie the lowest-numbered group stays. A group sharing no unit is not taken, so the
      // base remains the end marker and the result gets the missing-base flag.
      if (shared > most) {
        most = shared;
        base = h;
      }
    }
    list[1 + 3 * i + 1] = static_cast<std::uint8_t>(base);
    list[1 + 3 * i + 2] = static_cast<std::uint8_t>(std::min(most, 254));
    if (base == kSetListEnd) result |= kGroupWithoutBase;
  }
  return result;
}

// Needs a real base group in every record. Fills values with the unit, the base group and the
// set's group only when it returns kSetFinding; otherwise it leaves them alone and returns
// kKeepSet or 0.
int CheckDiversificationSet(const std::vector<std::uint8_t>& list, const GroupUnitLists& lists, int values[3]) {
  const std::vector<int> set = SetGroups(list);
  std::vector<int> bases;
  for (std::size_t i = 0; i < set.size(); ++i) bases.push_back(list[1 + 3 * i + 1]);
  // Two groups of the set taking their pupils from one base group are not a
  // set of diversification groups to compare with others.
  const int keep = BaseGroupsDistinct(list) ? kKeepSet : 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    const int g = set[i];
    const int base = bases[i];
    // A class of g away from its base group and from the set's classes
    // together is where g could go while its base group has a class
    // without it.
    const bool elsewhere = std::any_of(lists[static_cast<std::size_t>(g)].begin(), lists[static_cast<std::size_t>(g)].end(),
                                       [&](int u) {
                                         return !HasUnit(lists, base, u) &&
                                                !std::all_of(set.begin(), set.end(), [&](int s) { return HasUnit(lists, s, u); });
                                       });
    if (elsewhere) continue;
    // Looks for a class of the base group without g but with another group of the set. For set 4
    // and 7 with base 2 for group 4, a unit holding 2 and 7 but not 4 is reported.
    for (const int u : lists[static_cast<std::size_t>(base)]) {
      if (HasUnit(lists, g, u)) continue;
      const bool otherOfSet = std::any_of(set.begin(), set.end(), [&](int s) { return s != g && HasUnit(lists, s, u); });
      if (!otherOfSet) continue;
      values[0] = u;
      values[1] = base;
      values[2] = g;
      return kSetFinding;
    }
  }
  return keep;
}

// The list pointer must stand on the first group byte, past any leading bytes, with n records of
// three. Gives 1 when the unit has g but lacks a listed group, and 0 when it has them all or lacks
// g.
int UnitSplitsGroupSet(int unit, int g, const std::uint8_t* list, int n) {
  const std::vector<std::uint8_t> groups = ListUnitGroups(unit);
  const auto in = [&](int h) { return h >= 0 && h < static_cast<int>(groups.size()) && groups[static_cast<std::size_t>(h)] != 0; };
  if (!in(g)) return 0;
  for (int i = 0; i < n; ++i) {
    if (!in(list[3 * i])) return 1;
  }
  return 0;
}

int CountListTriples(const std::vector<std::uint8_t>& list, std::size_t first) {
  int count = 0;
  // The start index must be that of a group byte: 1 for a set list, 2 for a line that has its
  // flags in front.
  for (std::size_t i = first; i < list.size() && list[i] != kSetListEnd; i += 3) ++count;
  return count;
}

}  // namespace units
