/*
 * Supports the search for groups that together need more cells than they have. The combination
 * walk feeds sets of candidate groups to the caller's analysis, smallest sets first, and stops
 * early once one size has shown a finding or the user ends the trial. Around it stand the counts
 * such an analysis can compare, of open cells and of needed ones, and the report that shows a
 * finding and leaves its groups marked when the trial stops.
 */
#include "runs/group_findings.h"

#include <algorithm>
#include <map>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "runs/conflict_set.h"
#include "runs/group_trial_cells.h"
#include "runs/unit_marking.h"

namespace runs {
namespace {

// The combinations of each size in increasing order, depth first: a chosen
// prefix whose completions `reach` rules out is not extended. What reach
// says of a prefix does not depend on the size, so it is asked once.
class CombinationWalk {
 public:
  // The arguments are kept as references, so they must outlive the walk.
  CombinationWalk(const std::vector<int>& candidates, const CombinationReach& reach,
                  const std::function<int(const std::vector<int>&)>& analyse)
      : candidates_(candidates), reach_(reach), analyse_(analyse) {}

  int Run() {
    const int n = static_cast<int>(candidates_.size());
    for (int size = 2; size <= n; ++size) {
      shown_ = false;
      if (Extend(0, size) == kTrialStop) return kTrialStop;
      // A finding doesn't cut its own size short: the remaining combinations of that size are
      // still analysed, and only larger ones are skipped.
      if (shown_) return kGroupFindingShown;
    }
    return kTrialGoOn;
  }

 private:
  int Extend(int from, int size) {
    const int n = static_cast<int>(candidates_.size());
    const int missing = size - static_cast<int>(chosen_.size());
    // The bound leaves enough candidates to complete the combination. With 5 candidates and size
    // 3, the first position runs from 0 to 2.
    for (int i = from; i <= n - missing; ++i) {
      chosen_.push_back(i);
      int result = kTrialGoOn;
      if (missing == 1) {
        result = analyse_(Groups(chosen_));
        shown_ = shown_ || result == kGroupFindingShown;
      } else if (Reachable()) {
        result = Extend(i + 1, size);
      }
      // The position is removed before a stop is passed up, so chosen_ is restored on every way
      // out.
      chosen_.pop_back();
      if (result == kTrialStop) return kTrialStop;
    }
    return kTrialGoOn;
  }

  // Asks whether the chosen prefix can still lead anywhere, given the prefix itself and the prefix
  // with every later candidate added. With positions 0 and 2 chosen out of 5, the second list
  // holds 0, 2, 3 and 4. Neither list depends on the size being walked, so the answer is kept by
  // prefix for the larger sizes.
  bool Reachable() {
    const auto known = reachable_.find(chosen_);
    if (known != reachable_.end()) return known->second;
    std::vector<int> possible = Groups(chosen_);
    for (std::size_t i = static_cast<std::size_t>(chosen_.back()) + 1; i < candidates_.size(); ++i) {
      possible.push_back(candidates_[i]);
    }
    const bool reachable = reach_(Groups(chosen_), possible);
    reachable_.emplace(chosen_, reachable);
    return reachable;
  }

  std::vector<int> Groups(const std::vector<int>& at) const {
    std::vector<int> groups;
    for (const int i : at) groups.push_back(candidates_[static_cast<std::size_t>(i)]);
    return groups;
  }

  const std::vector<int>& candidates_;
  const CombinationReach& reach_;
  const std::function<int(const std::vector<int>&)>& analyse_;
  std::vector<int> chosen_;  // positions among the candidates
  std::map<std::vector<int>, bool> reachable_;
  bool shown_ = false;
};

}  // namespace

int ReportGroupFinding(const setup::GroupFinding& finding, const std::vector<int>& marked, const std::vector<std::uint8_t>* units,
                       bool preCheck) {
  const setup::TrialFrontEnd& dialogs = setup::TrialDialogs();
  const auto& show = preCheck ? dialogs.showPreCheckProblem : dialogs.showGroupProblem;
  // Without a dialog, or when it returns 0, the search carries on and the marks stay untouched.
  // Any other answer stops the trial and replaces the marks with those of this finding.
  if (!show || show(finding) == 0) return kGroupFindingShown;
  ClearGroupTrialMarks();
  for (const int g : marked) MarkGroup(g);
  if (units != nullptr) setup::StoreUnitMarkBits(*units);
  return kTrialStop;
}

int FirstElementBeyond(int kind, const std::vector<std::uint8_t>& flags, int cells) {
  std::vector<int> counts(static_cast<std::size_t>(model::ElementCountOfKind(kind)), 0);
  for (int u = 1; u < static_cast<int>(flags.size()); ++u) {
    if (flags[static_cast<std::size_t>(u)] == 0) continue;
    model::ForEachUnitEntry(u, [&](model::ConstWords, const model::UnpackedUnitEntry& x) {
      const int element = kind == model::kRooms ? x.room : x.teacher;
      if (element <= 0 || element >= static_cast<int>(counts.size())) return;
      // A room with a class maximum set, or with another room in its ring, is left out, because
      // the plain limit of one entry per cell is applied only to single rooms.
      if (kind == model::kRooms && (model::GetRoomMaxClasses(element) != 0 || NextRoomOfRing(element) != element)) {
        return;
      }
      ++counts[static_cast<std::size_t>(element)];
    });
  }
  for (std::size_t element = 1; element < counts.size(); ++element) {
    // Exactly as many entries as cells still fits: with 30 cells, 31 entries are needed to be
    // reported. The lowest such number wins, and 0 means none.
    if (counts[element] > cells) return static_cast<int>(element);
  }
  return 0;
}

// Counts a cell once however many of the groups have it open. Groups open in cells 0 to 3 and 2 to
// 5 give 6, not 8.
int CellsAvailableToAny(const std::vector<int>& groups) {
  int cells = 0;
  for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
    for (const int g : groups) {
      if (model::GetElementTimetableRow(model::kGroups, g)[cell] >= 0) {
        ++cells;
        break;
      }
    }
  }
  return cells;
}

int NeededAtMost(std::vector<std::uint8_t> flags) {
  if (std::none_of(flags.begin(), flags.end(), [](std::uint8_t f) { return (f & setup::kConflictFlagged) != 0; })) return 0;
  int needed = 0;
  // A search that returns 0 gives no usable figure, so the largest int stands for "no bound
  // known". It must not be mistaken for a real count or added to.
  return FindLargestConflictSet(flags, 0, &needed) != 0 ? needed : INT_MAX;
}

int ForEachCandidateCombination(const std::vector<int>& candidates, const CombinationReach& reach,
                                const std::function<int(const std::vector<int>& chosen)>& analyse) {
  return CombinationWalk(candidates, reach, analyse).Run();
}

std::vector<std::uint8_t> GroupListOf(const std::vector<int>& groups) {
  std::vector<std::uint8_t> list;
  for (const int g : groups) list.push_back(static_cast<std::uint8_t>(g));
  // The closing mark ends the list, so even an empty set of groups yields one byte. Group numbers
  // have to fit in a byte and differ from the mark.
  list.push_back(setup::kNoGroupListed);
  return list;
}

}  // namespace runs
