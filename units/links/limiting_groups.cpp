/*
 * Keeps one decision per class of the listed units in a flat table and later writes the chosen
 * group into the units. Building and writing both read the units' words anew and match classes by
 * their order, so the units' entries should not be rearranged in between. The caller fills in the
 * decisions and the group record between the two steps.
 */
#include "units/links/limiting_groups.h"

#include <algorithm>

#include "model/lists/unit_editing.h"
#include "model/model.h"

namespace units {
namespace {

constexpr std::uint8_t kFirstLimitingGroup = 1;

// The index of the class whose group list the class uses.
std::size_t OwnerOfGroups(const UnitWords& words, std::size_t entry) {
  // With lists {}, {4, 7}, {} the classes 0 and 1 both use the list of class 1; class 2 finds none
  // after it and keeps its own empty one.
  for (std::size_t e = entry; e < words.entries.size(); ++e) {
    if (!words.entries[e].groups.empty()) return e;
  }
  return entry;
}

}  // namespace

// The reference points into `words`, so it must not outlive it.
const std::vector<int>& GroupsOfClass(const UnitWords& words, std::size_t entry) {
  return words.entries[OwnerOfGroups(words, entry)].groups;
}

LimitingWork BuildLimitingWork(const std::vector<int>& units,
                               const std::function<std::uint8_t(const EntryWords& e, const std::vector<int>& groups)>& initial) {
  LimitingWork work;
  // Until G1's group is set, WriteLimitingGroups changes nothing and returns true.
  work.record.fill(-1);
  work.units = units;
  for (int unit : units) {
    const bool valid = model::IsValidUnit(unit) && model::IsUnitInvalid(unit) == 0;
    work.valid.push_back(valid);
    // Units with 2 classes, not valid, and 3 classes give 0, 2, 2, 5: the invalid one gets an
    // empty range, and the closing value lets ClassCountOf subtract without a special case for the
    // last position.
    work.entryStart.push_back(static_cast<int>(work.decisions.size()));
    if (!valid) continue;
    const UnitWords words = ReadUnitWords(unit);
    for (std::size_t e = 0; e < words.entries.size(); ++e) work.decisions.push_back(initial(words.entries[e], GroupsOfClass(words, e)));
  }
  work.entryStart.push_back(static_cast<int>(work.decisions.size()));
  return work;
}

int CountUndecided(const LimitingWork& work) {
  return static_cast<int>(std::count(work.decisions.begin(), work.decisions.end(), kLimitUndecided));
}

int FirstClassOf(const LimitingWork& work, int position) { return work.entryStart[static_cast<std::size_t>(position)]; }

int ClassCountOf(const LimitingWork& work, int position) {
  return work.entryStart[static_cast<std::size_t>(position) + 1] - work.entryStart[static_cast<std::size_t>(position)];
}

bool WriteLimitingGroups(const LimitingWork& work) {
  // Only G1 is written; the decisions for the other limiting groups are passed over.
  const int group = work.record[0];
  if (group < 0) return true;
  for (std::size_t p = 0; p < work.units.size(); ++p) {
    const int position = static_cast<int>(p);
    if (!work.valid[p]) continue;
    const int unit = work.units[p];
    UnitWords words = ReadUnitWords(unit);
    int added = 0;
    // The second bound covers a unit that has fewer classes now than when the table was built.
    for (int c = 0; c < ClassCountOf(work, position) && c < static_cast<int>(words.entries.size()); ++c) {
      if (work.decisions[static_cast<std::size_t>(FirstClassOf(work, position) + c)] != kFirstLimitingGroup) continue;
      std::vector<int>& groups = words.entries[OwnerOfGroups(words, static_cast<std::size_t>(c))].groups;
      // Classes sharing a list find the group already there after the first addition, so it is
      // added once.
      if (std::find(groups.begin(), groups.end(), group) != groups.end()) continue;
      // The growth is asked for all words added so far plus this one, since nothing is written
      // until the loop ends. A refusal stops further additions, but those already made are still
      // written.
      if (!model::CheckUnitGrowth(unit, model::kWordBytes * (added + 1))) break;
      groups.push_back(group);
      ++added;
    }
    if (added > 0 && !WriteUnitWords(unit, words)) return false;
  }
  return true;
}

}  // namespace units
