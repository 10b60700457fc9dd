// Stage "Varios grupos" of "Probar horario": pairs of groups, and with the
// options triples and quadruples, whose shared classes must find cells
// where all of them are available and whose other classes cells where any
// of them is: the shared classes against the common cells, then the rooms,
// teachers and sets of mutually incompatible classes against the cells left,
// and, when asked, the groups' units placed together on the start state.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "runs/conflict_set.h"
#include "units/links/diversification_sets.h"
#include "runs/group_findings.h"
#include "runs/group_trial_cells.h"
#include "runs/group_triples.h"
#include "runs/run_shorthands.h"
#include "runs/trial_panel.h"
#include "runs/single_group_trials.h"
#include "runs/trial_placement.h"
#include "runs/trial_stages.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kOptionThrees = 1 << 16;
constexpr int kOptionFours = 1 << 17;
constexpr int kOptionPlaceTwos = 1 << 19;
constexpr int kFindingCommonClasses = 0;
constexpr int kFindingTeacher = 1;
constexpr int kFindingConflictSet = 2;
constexpr int kFindingRoom = 4;
constexpr int kFindingOutsideUncommon = 22;
constexpr int kNoExtraGroup = -1;
constexpr int kNotFixedWording = -2;
constexpr int kStrFindingUnplaceable = 15402;
constexpr int kStrGroups = 2294;

// The groups of one combination in position order, with their positions.
struct Combination {
  std::vector<int> groups;
  std::vector<int> positions;
  int Packed() const {
    int step = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) step |= (positions[i] + 1) << (24 - 8 * static_cast<int>(i));
    return step;
  }
};

class GroupCombinations {
 public:
  explicit GroupCombinations(TrialRun& run)
      : run_(run), lists_(BuildGroupWorkArrays()), units_(model::UnitCount()),
        membership_(static_cast<std::size_t>(units_ + 1), 0) {
    ClearReportedCombinations(reported_);
  }

  int Run() {
    if (TryDiversificationSets(run_, lists_) == kTrialStop) return kTrialStop;
    const int options = model::TrialOptionWord();
    generator::RestoreTimetableSnapshot(kStartSnapshot);
    for (int k = 2; k <= 4; ++k) {
      size_ = k;
      if (Extend(Combination{}) == kTrialStop) return kTrialStop;
      if ((options & kOptionFours) == 0 && (k + 1 == 4 || (options & kOptionThrees) == 0)) break;
    }
    return kTrialGoOn;
  }

 private:
  const std::vector<int>& UnitsOf(int g) const { return lists_[static_cast<std::size_t>(g)]; }
  bool Takes(int g) const {
    return model::IsMultipleGroup(g) == 0 &&
           static_cast<int>(UnitsOf(g).size()) < kMostGroupUnits && GroupRestrictionAllows(run_, g);
  }

  // A combination already reported in part is not analysed again.
  bool Reported(const std::vector<int>& g) const {
    const int n = static_cast<int>(g.size());
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (FindGroupTriple(g[i], g[j], kNoGroupInTriple, reported_) != 0) return true;
        for (int l = j + 1; l < n; ++l) {
          if (FindGroupTriple(g[i], g[j], g[l], reported_) != 0) return true;
        }
      }
    }
    return false;
  }

  void Remember(const std::vector<int>& g) {
    AddGroupTriple(g[0], g[1], g.size() > 2 ? g[2] : kNoGroupInTriple, reported_);
  }

  // Adds every later group to the combination; a combination of the size in
  // hand is analysed.
  int Extend(const Combination& combination) {
    const int groups = static_cast<int>(lists_.size());
    const int from = combination.positions.empty() ? 0 : combination.positions.back() + 1;
    for (int p = from; p < groups; ++p) {
      const int g = model::ElementAtOrderPosition(model::kGroups, p);
      if (ExtendWith(combination, g, p) == kTrialStop) return kTrialStop;
      // Each group alone, after the pairs it leads.
      if (combination.groups.empty() && size_ == 2 && GroupRestrictionAllows(run_, g) &&
          TrySingleGroup(run_, lists_, g, p) == kTrialStop) {
        return kTrialStop;
      }
    }
    return kTrialGoOn;
  }

  // The combination with one more group; analysed once it has the size in
  // hand.
  int ExtendWith(const Combination& combination, int g, int p) {
    if (!Takes(g)) return kTrialGoOn;
    Combination next = combination;
    next.groups.push_back(g);
    next.positions.push_back(p);
    if (next.groups.size() >= 2 && Reported(next.groups)) return kTrialGoOn;
    if (static_cast<int>(next.groups.size()) < size_) return Extend(next);
    ShowTrialStep(run_, next.Packed());
    return Analyse(next) == kTrialStop ? kTrialStop : kTrialGoOn;
  }

  // Bit i of a unit's membership: the unit belongs to group i of the combination.
  void MarkMembership(const std::vector<int>& groups) {
    std::fill(membership_.begin(), membership_.end(), 0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      for (const int u : UnitsOf(groups[i])) membership_[static_cast<std::size_t>(u)] |= 1 << i;
    }
  }

  // A finding the user goes on from leaves the rest of the analysis to do.
  int Analyse(const Combination& c) {
    MarkMembership(c.groups);
    bool fixedMet = false;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1 && (!fixedMet || c.groups.size() != 2)) break;
      if (AnalysePass(c, pass, fixedMet) == kTrialStop) return kTrialStop;
    }
    if ((model::TrialOptionWord() & (kOptionPlaceTwos << (c.groups.size() - 2))) == 0) return kTrialGoOn;
    return PlaceTogether(c);
  }

  bool IsFixedAt(int g, int cell) const {
    const int v = model::GetElementTimetableRow(model::kGroups, g)[cell];
    return v > 0 && (model::UnitRunFlagsInWorkingTimetable(v) & model::kRunFixCode) != 0;
  }

  // kTrialStop, or kTrialGoOn once every check of the pass was made.
  int AnalysePass(const Combination& c, int pass, bool& fixedMet) {
    const std::vector<int>& g = c.groups;
    const int all = (1 << g.size()) - 1;
    std::vector<int> unitCounts;
    int shared = 0;
    std::vector<bool> fixedUnit(membership_.size(), false);
    const int cells = model::CellsPerWeek();
    int common = 0;
    int any = 0;
    for (int cell = 0; cell < cells; ++cell) {
      bool inAll = true;
      bool inAny = false;
      for (const int group : g) {
        bool available = model::GetElementTimetableRow(model::kGroups, group)[cell] >= 0;
        if (IsFixedAt(group, cell)) {
          fixedMet = true;
          if (pass == 1) {
            available = false;
            fixedUnit[static_cast<std::size_t>(model::GetElementTimetableRow(model::kGroups, group)[cell])] = true;
          }
        }
        inAll = inAll && available;
        inAny = inAny || available;
      }
      common += inAll ? 1 : 0;
      any += inAny ? 1 : 0;
    }
    for (std::size_t i = 0; i < g.size(); ++i) {
      int count = 0;
      for (const int u : UnitsOf(g[i])) count += fixedUnit[static_cast<std::size_t>(u)] ? 0 : 1;
      unitCounts.push_back(count);
    }
    for (const int u : UnitsOf(g.back())) {
      if (!fixedUnit[static_cast<std::size_t>(u)] && (membership_[static_cast<std::size_t>(u)] & all) == all) ++shared;
    }
    if (std::any_of(unitCounts.begin(), unitCounts.end(), [shared](int n) { return shared >= n; })) return kTrialGoOn;
    const int e = g.size() > 2 ? g[2] : kNoExtraGroup;
    const int f = g.size() > 3 ? g[3] : (pass == 1 ? kNotFixedWording : kNoExtraGroup);
    if (common < shared) return Report(c, {}, kFindingCommonClasses, 0, shared, e, f) == kTrialStop ? kTrialStop : kTrialGoOn;
    std::fill(run_.unitMarks.begin(), run_.unitMarks.end(), 0);
    for (int u = 1; u <= units_; ++u) {
      const int m = membership_[static_cast<std::size_t>(u)];
      // The classes not shared by every group of the combination.
      if (m != 0 && m != all && !fixedUnit[static_cast<std::size_t>(u)]) {
        run_.unitMarks[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
      }
    }
    const int left = any - shared;
    const int room = FirstElementBeyond(model::kRooms, run_.unitMarks, left);
    if (room > 0 && Report(c, {}, kFindingRoom, room, shared, e, f) == kTrialStop) return kTrialStop;
    const int teacher = FirstElementBeyond(model::kTeachers, run_.unitMarks, left);
    if (teacher > 0 && Report(c, {}, kFindingTeacher, teacher, shared, e, f) == kTrialStop) return kTrialStop;
    int needed = 0;
    if (FindLargestConflictSet(run_.unitMarks, 0, &needed) != 0 && needed > left &&
        Report(c, run_.unitMarks, kFindingConflictSet, needed, shared, e, f) == kTrialStop) {
      return kTrialStop;
    }
    if (pass == 0 && g.size() == 2 && shared > 0 && common == any && unitCounts[0] == unitCounts[1] &&
        unitCounts[0] == common) {
      return Uncommon(c, unitCounts[0] - shared) == kTrialStop ? kTrialStop : kTrialGoOn;
    }
    return kTrialGoOn;
  }

  // Two groups with the same available cells, each with a class in every
  // one of them, and t classes the other lacks: the other groups with at
  // least t classes among those not shared must fit their remaining classes
  // in the cells they have beyond those t.
  int Uncommon(const Combination& c, int t) {
    if (t <= 0) return kTrialGoOn;
    constexpr int kBoth = 0x03;
    std::vector<int> candidates;
    for (int g = 0; g < static_cast<int>(lists_.size()); ++g) {
      if (g == c.groups[0] || g == c.groups[1] || model::IsMultipleGroup(g) != 0 ||
          static_cast<int>(UnitsOf(g).size()) >= kMostGroupUnits) {
        continue;
      }
      const int inOne = static_cast<int>(std::count_if(UnitsOf(g).begin(), UnitsOf(g).end(), [&](int u) {
        const int m = membership_[static_cast<std::size_t>(u)] & kBoth;
        return m == 0x01 || m == 0x02;
      }));
      if (inOne >= t) candidates.push_back(g);
    }
    // The groups' units that belong to neither of the pair or to both.
    const auto flagsOf = [&](const std::vector<int>& groups) {
      std::vector<std::uint8_t> flags(membership_.size(), 0);
      for (const int g : groups) {
        for (const int u : UnitsOf(g)) {
          const int m = membership_[static_cast<std::size_t>(u)] & kBoth;
          if (m == 0 || m == kBoth) flags[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
        }
      }
      return flags;
    };
    const auto cellsOf = [t](const std::vector<int>& groups) { return CellsAvailableToAny(groups) - t; };
    return ForEachCandidateCombination(
        candidates,
        [&](const std::vector<int>& sure, const std::vector<int>& possible) {
          return NeededAtMost(flagsOf(possible)) > cellsOf(sure);
        },
        [&](const std::vector<int>& chosen) {
          std::vector<std::uint8_t> flags = flagsOf(chosen);
          const int cells = cellsOf(chosen);
          int needed = 0;
          if (FindLargestConflictSet(flags, 0, &needed) == 0 || needed <= cells) return kTrialGoOn;
          const setup::GroupFinding finding{c.groups[0], needed, cells, static_cast<int>(chosen.size()),
                                     kFindingOutsideUncommon, c.groups[1], -1, GroupListOf(chosen)};
          std::vector<int> marked = chosen;
          marked.insert(marked.end(), c.groups.begin(), c.groups.end());
          return ReportGroupFinding(finding, marked, &flags);
        });
  }

  // A finding about the combination, which is not analysed again; a stop
  // marks its groups (and the units of a conflict set).
  int Report(const Combination& c, const std::vector<std::uint8_t>& marks, int code, int d, int shared, int e, int f) {
    Remember(c.groups);
    const setup::GroupFinding finding{c.groups[0], c.groups[1], d, shared, code, e, f, {}};
    return ReportGroupFinding(finding, c.groups, marks.empty() ? nullptr : &marks);
  }

  void MarkFound(const Combination& c) {
    ClearGroupTrialMarks();
    for (const int g : c.groups) MarkGroup(g);
  }

  // The combination's units that take part in the run, placed together.
  int PlaceTogether(const Combination& c) {
    std::vector<std::uint8_t> set(membership_.size(), 0);
    for (int u = 1; u <= units_; ++u) {
      if (membership_[static_cast<std::size_t>(u)] == 0 || model::UnitCellInWorkingTimetable(u) != model::kNoCell) continue;
      if ((model::UnitRunFlagsInWorkingTimetable(u) & model::kRunInRun) == 0) continue;
      set[static_cast<std::size_t>(model::LeadingUnitOfChain(u))] = kTrialSetMember;
    }
    if (TrialPlaceMarkedUnits(set.data()) != 0) {
      setup::TrialProblem problem;
      problem.title = services::LoadResString(kStrGroups) + TrialStepText(run_.stage, c.Packed());
      problem.textId = kStrFindingUnplaceable;
      run_.inHandStep = c.Packed();
      if (ShowTrialProblem(run_, problem) < 0) {
        run_.state = kTrialPlacing;
        MarkFound(c);
        return kTrialStop;
      }
    }
    generator::RestoreTimetableSnapshot(kStartSnapshot);
    return kTrialGoOn;
  }

  TrialRun& run_;
  const GroupUnitLists lists_;
  const int units_;
  std::vector<std::uint8_t> membership_;
  ReportedCombinations reported_{};
  int size_ = 2;
};

}  // namespace

int TryGroupCombinations(TrialRun& run) { return GroupCombinations(run).Run(); }

}  // namespace runs
