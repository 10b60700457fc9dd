#pragma once
// What the group trials of "Probar horario" share beyond the cells of
// groups: how a finding about groups is shown and what a stop leaves marked,
// the rooms and teachers named by more marked units than a number of cells,
// the cells available to any of some groups, and the walk over the
// combinations of candidate groups, size by size.
#include <climits>
#include <cstdint>
#include <functional>
#include <vector>

#include "runs/trial_state.h"

namespace runs {

// An analysis reported a finding and the user went on.
constexpr int kGroupFindingShown = 1;

// Shows the finding (a pre-check finding of diversification sets when
// `preCheck`); a stop marks `marked` as the groups found, and stores the
// units of the set found in `units` when it is given. kGroupFindingShown or
// kTrialStop.
int ReportGroupFinding(const setup::GroupFinding& finding, const std::vector<int>& marked,
                       const std::vector<std::uint8_t>* units = nullptr, bool preCheck = false);

// The first plain room alone in its ring (rooms) or the first teacher named
// by more entries of the flagged units than `cells`; 0 for none.
int FirstElementBeyond(int kind, const std::vector<std::uint8_t>& flags, int cells);

// The cells of the week where at least one of the groups is available (a
// cell holding a class counts as available).
int CellsAvailableToAny(const std::vector<int>& groups);

// The cells that the flagged units need at most, whatever part of them is
// taken: the weight of their largest conflict set, or INT_MAX when the
// analysis was abandoned and gave no bound.
int NeededAtMost(std::vector<std::uint8_t> flags);

// Whether a combination holding every group of `sure` and otherwise only
// groups of `possible` may give a finding: false only when none can (what
// the analysis compares grows with the groups taken, on both sides).
using CombinationReach = std::function<bool(const std::vector<int>& sure, const std::vector<int>& possible)>;

// Every combination of two or more of the candidates, in increasing order
// within each size, passing over those that `reach` rules out; a size in
// which a finding was shown ends the walk. The analysis returns
// kTrialGoOn, kGroupFindingShown or kTrialStop.
int ForEachCandidateCombination(const std::vector<int>& candidates, const CombinationReach& reach,
                                const std::function<int(const std::vector<int>& chosen)>& analyse);

// The groups as one consecutive list (the candidate lists of the reports).
std::vector<std::uint8_t> GroupListOf(const std::vector<int>& groups);

}  // namespace runs
