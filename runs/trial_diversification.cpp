// Stage "Varios grupos" of "Probar horario", first the sets of
// diversification groups: the classes a set's groups do not all share must
// fit in the cells the common classes leave, the classes of their base
// groups without them in the cells the groups are away, and sets that share
// base groups must split those base groups alike.
#include <algorithm>
#include <array>
#include <vector>

#include "model/model.h"
#include "runs/conflict_set.h"
#include "units/links/diversification_sets.h"
#include "runs/group_findings.h"
#include "runs/group_trial_cells.h"
#include "runs/trial_stages.h"

namespace runs {
namespace {

// Checks sets of diversification groups in two parts. The first walks the units group by group,
// turns each set into a byte list of group and base-group records, flags the classes in question
// in a vector indexed by unit, and compares what they need with the cells at hand. Lists worth
// keeping go into saved_, which the second part compares pair by pair, so it has to run last. A
// kTrialStop from a report is passed straight up through the callers and ends the stage.
constexpr int kFindingSetUnit = 0;
constexpr int kFindingBaseConflicts = 1;
constexpr int kFindingBaseRoom = 2;
constexpr int kFindingBaseTeacher = 3;
constexpr int kFindingUncommonConflicts = 11;
constexpr int kFindingUncommonRoom = 12;
constexpr int kFindingUncommonTeacher = 13;
constexpr int kFindingBaseSweep = 13;  // + 0..3: neither, the first, the second, both split

// Holds the state of one stage run. The unit lists are kept by reference, so they must outlive the
// object, and each list must be sorted by unit number because Has looks units up by binary search.
class DiversificationSets {
 public:
  DiversificationSets(TrialRun& run, const GroupUnitLists& lists)
      : run_(run), lists_(lists), units_(model::UnitCount()), map_(units::BuildDiversificationUnitMap(lists)) {}

  int Run() {
    if (FindSets() == kTrialStop) return kTrialStop;
    return CompareSavedSets();
  }

 private:
  const std::vector<int>& UnitsOf(int g) const { return lists_[static_cast<std::size_t>(g)]; }
  int UnitCountOf(int g) const { return static_cast<int>(UnitsOf(g).size()); }
  bool Has(int g, int u) const { return std::binary_search(UnitsOf(g).begin(), UnitsOf(g).end(), u); }
  // One byte per unit, indexed by the unit number itself, hence the extra entry for the unused
  // index 0.
  std::vector<std::uint8_t> Flags() const { return std::vector<std::uint8_t>(static_cast<std::size_t>(units_ + 1), 0); }

  // Part 1: the set of each unit standing for its groups, taken once.
  int FindSets() {
    std::vector<bool> visited(static_cast<std::size_t>(units_ + 1), false);
    const int groups = static_cast<int>(lists_.size());
    for (int p = 0; p < groups; ++p) {
      ShowTrialStep(run_, (p + 1) << 24);
      const int group = model::ElementAtOrderPosition(model::kGroups, p);
      for (const int u : UnitsOf(group)) {
        // A unit can stand in the lists of several groups. Only the unit that the map names as its
        // own first stands for a set, and visited keeps that set from being tried again when the
        // walk reaches another of its groups.
        if (visited[static_cast<std::size_t>(u)] || map_.first[static_cast<std::size_t>(u)] != u) continue;
        visited[static_cast<std::size_t>(u)] = true;
        if (TrySet(u) == kTrialStop) return kTrialStop;
      }
    }
    return kTrialGoOn;
  }

  // Works with d, the first group's classes that the whole set does not share: with 30 classes, 22
  // of them common, the uncommon classes of all the joined groups have 8 cells. The base-group
  // test follows only when every group has a base.
  int TrySet(int u) {
    const std::vector<int> joined = units::DiversificationSetOf(u, lists_);
    if (joined.size() < 2) return kTrialGoOn;
    std::vector<std::uint8_t> list = units::SetListOf(joined);
    const int found = units::FindBaseGroups(list, lists_);
    // The result carries the count of common classes and a flag bit, so the bit is masked off
    // before counting and tested again further down.
    const int common = found & ~units::kGroupWithoutBase;
    // The list holds bytes, so the count is capat 254 here; d below uses the uncapped count.
    list[0] = static_cast<std::uint8_t>(std::min(common, 254));
    std::vector<std::uint8_t> flags = Flags();
    const int d = UnitCountOf(joined[0]) - common;
    if (d > 0 && d < model::CellsPerWeek()) {
      for (const int g : joined) {
        for (const int v : UnitsOf(g)) {
          // A class is flagged as soon as one joined group lacks it, so one shared by two groups
          // out of three still counts as uncommon.
          if (!std::all_of(joined.begin(), joined.end(), [&](int h) { return Has(h, v); })) {
            flags[static_cast<std::size_t>(v)] = setup::kConflictFlagged;
          }
        }
      }
      // The codes go in the order room, teacher, conflict set, which Against reads by position;
      // this is not their numeric order.
      const int result = Against(flags, d, common, {kFindingUncommonRoom, kFindingUncommonTeacher, kFindingUncommonConflicts},
                                 list, joined);
      if (result == kTrialStop) return kTrialStop;
    }
    if ((found & units::kGroupWithoutBase) != 0) return kTrialGoOn;
    return TryBaseGroups(list, joined);
  }

  // The base groups' classes without the set's groups are taught while
  // those groups are away from them.
  int TryBaseGroups(const std::vector<std::uint8_t>& list, const std::vector<int>& joined) {
    std::vector<int> marked = joined;
    // Record i of the list starts at 1 + 3 * i with the group, and its base group is the next
    // byte. Both are marked in the findings.
    for (std::size_t i = 0; i < joined.size(); ++i) marked.push_back(list[1 + 3 * i + 1]);
    int values[3] = {0, 0, 0};
    const int code = units::CheckDiversificationSet(list, lists_, values);
    if (code == units::kSetFinding) {
      const setup::GroupFinding finding{values[0], values[1], values[2], 0, kFindingSetUnit, -1, -1, list};
      if (ReportGroupFinding(finding, marked, nullptr, true) == kTrialStop) return kTrialStop;
    }
    // Saving comes before the early returns below, so a set whose cells cannot be tested here
    // still takes part in the comparison of sets.
    if ((code & units::kKeepSet) != 0 && static_cast<int>(saved_.size()) < map_.sets) saved_.push_back(list);
    // The classes of the set's groups away from their base groups.
    std::vector<bool> away(static_cast<std::size_t>(units_ + 1), false);
    for (std::size_t i = 0; i < joined.size(); ++i) {
      const int base = list[1 + 3 * i + 1];
      if (units::CompareGroupFreeCells(joined[i], base) == -1) return kTrialGoOn;
      for (const int v : UnitsOf(joined[i])) {
        if (!Has(base, v)) away[static_cast<std::size_t>(v)] = true;
      }
    }
    // Counts distinct classes: one attended by two groups of the set takes one cell, not two.
    const int e = static_cast<int>(std::count(away.begin(), away.end(), true));
    if (e >= model::CellsPerWeek()) return kTrialGoOn;
    std::vector<std::uint8_t> flags = Flags();
    for (std::size_t i = 0; i < joined.size(); ++i) {
      for (const int v : UnitsOf(list[1 + 3 * i + 1])) {
        // Only base-group classes that no group of the set attends are flagged; the others are not
        // bound to the cells where the groups are away.
        if (std::none_of(joined.begin(), joined.end(), [&](int g) { return Has(g, v); })) {
          flags[static_cast<std::size_t>(v)] = setup::kConflictFlagged;
        }
      }
    }
    return Against(flags, e, 0, {kFindingBaseRoom, kFindingBaseTeacher, kFindingBaseConflicts}, list, marked);
  }

  // The flagged classes' plain rooms, teachers and sets of classes that
  // cannot share a cell against the cells given.
  int Against(std::vector<std::uint8_t>& flags, int cells, int common, const std::array<int, 3>& codes,
              const std::vector<std::uint8_t>& list, const std::vector<int>& marked) {
    int result = kTrialGoOn;
    for (int i = 0; i < 2; ++i) {
      const int element = FirstElementBeyond(i == 0 ? model::kRooms : model::kTeachers, flags, cells);
      if (element == 0) continue;
      const setup::GroupFinding finding{cells, element, common, 0, codes[static_cast<std::size_t>(i)], -1, -1, list};
      result = ReportGroupFinding(finding, marked, nullptr, true);
      if (result == kTrialStop) return kTrialStop;
    }
    int needed = 0;
    if (FindLargestConflictSet(flags, 0, &needed) == 0 || needed <= cells) return result;
    const setup::GroupFinding finding{cells, needed, common, 0, codes[2], -1, -1, list};
    return ReportGroupFinding(finding, marked, &flags, true);
  }

  // Part 2: two saved sets with base groups in common must split them
  // alike: every k records of the first with the records of the second for
  // the same base groups.
  int CompareSavedSets() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      for (std::size_t j = i + 1; j < saved_.size(); ++j) {
        const int result = CompareSets(saved_[i], saved_[j]);
        if (result == kTrialStop) return kTrialStop;
        // One shown finding is enough: the remaining pairs are skipped, but the stage itself goes
        // on.
        if (result == kGroupFindingShown) return kTrialGoOn;
      }
    }
    return kTrialGoOn;
  }

  int CompareSets(const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& second) {
    const int firstCount = units::CountListTriples(first);
    const int secondCount = units::CountListTriples(second);
    if (firstCount < 2 || secondCount < 2) return kTrialGoOn;
    std::vector<int> records(static_cast<std::size_t>(firstCount));
    for (int r = 0; r < firstCount; ++r) records[static_cast<std::size_t>(r)] = r;
    int outcome = kTrialGoOn;
    // Small combinations come first. Once a size has shown a finding, its other picks are still
    // tried but larger sizes are not.
    for (int k = 2; k <= std::min(firstCount, secondCount) && outcome == kTrialGoOn; ++k) {
      std::vector<bool> pick(static_cast<std::size_t>(firstCount), false);
      // Starting with the k marks in front lets prev_permutation visit each choice once: for 3
      // records and k = 2, these are 110, 101 and 011.
      std::fill(pick.begin(), pick.begin() + k, true);
      do {
        std::vector<std::uint8_t> combination;
        bool complete = true;
        for (int r = 0; r < firstCount && complete; ++r) {
          if (!pick[static_cast<std::size_t>(r)]) continue;
          const std::uint8_t base = first[1 + 3 * r + 1];
          // Stays false unless the second set has a record for the same base group; the pick is
          // then dropped, and continue still moves on to the next permutation.
          complete = false;
          for (int s = 0; s < secondCount; ++s) {
            if (second[1 + 3 * s + 1] != base) continue;
            // Each record becomes base group, group of the first set, group of the second, without
            // the leading count byte that the set lists have.
            combination.insert(combination.end(), {base, first[1 + 3 * r], second[1 + 3 * s]});
            complete = true;
            break;
          }
        }
        if (!complete) continue;
        combination.push_back(units::kSetListEnd);
        const int result = Sweeps(combination, k);
        if (result == kTrialStop) return kTrialStop;
        if (result == kGroupFindingShown) outcome = result;
      } while (std::prev_permutation(pick.begin(), pick.end()));
    }
    return outcome;
  }

  // The base groups' classes by how they split the groups of each set.
  int Sweeps(const std::vector<std::uint8_t>& combination, int k) {
    int outcome = kTrialGoOn;
    for (int sweep = 0; sweep < 4; ++sweep) {
      std::vector<std::uint8_t> flags = Flags();
      int most = 0;
      for (int t = 0; t < k; ++t) {
        const int g = combination[static_cast<std::size_t>(3 * t)];
        int marked = 0;
        for (const int v : UnitsOf(g)) {
          // Offsets 1 and 2 select the first or the second set's groups within the interleaved
          // records.
          const bool a = units::UnitSplitsGroupSet(v, combination[static_cast<std::size_t>(3 * t + 1)], &combination[1], k) != 0;
          const bool b = units::UnitSplitsGroupSet(v, combination[static_cast<std::size_t>(3 * t + 2)], &combination[2], k) != 0;
          // The two answers form a number from 0 to 3, so each class falls into exactly one sweep:
          // split by the second set only gives 2.
          if ((a ? 1 : 0) + (b ? 2 : 0) != sweep) continue;
          flags[static_cast<std::size_t>(v)] = setup::kConflictFlagged;
          ++marked;
        }
        most = std::max(most, marked);
      }
      int needed = 0;
      if (FindLargestConflictSet(flags, 0, &needed) == 0 || needed <= most) continue;
      const setup::GroupFinding finding{0, needed, most, k, kFindingBaseSweep + sweep, -1, -1, combination};
      const int result = ReportGroupFinding(finding, {combination[static_cast<std::size_t>(3 * (k - 1))]}, &flags);
      if (result == kTrialStop) return kTrialStop;
      outcome = result;
    }
    return outcome;
  }

  TrialRun& run_;
  const GroupUnitLists& lists_;
  const int units_;
  const units::DiversificationUnitMap map_;
  std::vector<std::vector<std::uint8_t>> saved_;
};

}  // namespace

int TryDiversificationSets(TrialRun& run, const GroupUnitLists& lists) { return DiversificationSets(run, lists).Run(); }

}  // namespace runs
