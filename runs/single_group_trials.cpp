#include "runs/single_group_trials.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/model.h"
#include "runs/conflict_set.h"
#include "runs/group_findings.h"
#include "runs/trial_stages.h"
#include "units/links/diversification_sets.h"

namespace runs {
namespace {

constexpr int kMostCellsByte = 151;  // group record: the most cells a multiple group may take
constexpr int kFindingMeetingUnit = 5;
constexpr int kFindingMostCells = 6;
constexpr int kFindingOutsideMultiple = 7;
constexpr int kFindingBeyondMostCells = 8;
constexpr int kFindingUnequalShares = 9;
constexpr int kFindingOutsideBoth = 10;
constexpr int kFindingInsideOne = 11;
constexpr int kFindingInsideBoth = 12;
constexpr std::uint8_t kInA = 0x01;
constexpr std::uint8_t kInB = 0x02;

class SingleGroup {
 public:
  SingleGroup(TrialRun& run, const GroupUnitLists& lists)
      : run_(run), lists_(lists), units_(model::UnitCount()), in_(static_cast<std::size_t>(units_ + 1), 0) {}

  int Try(int a, int position) {
    if (model::IsMultipleGroup(a) == 0) return UnitsOf(a).empty() ? kTrialGoOn : FullWeek(a);
    return Multiple(a, position);
  }

 private:
  const std::vector<int>& UnitsOf(int g) const { return lists_[static_cast<std::size_t>(g)]; }
  int UnitCountOf(int g) const { return static_cast<int>(UnitsOf(g).size()); }
  bool Ordinary(int g) const { return model::IsMultipleGroup(g) == 0 && UnitCountOf(g) < kMostGroupUnits; }

  std::vector<std::uint8_t> Flags() const { return std::vector<std::uint8_t>(static_cast<std::size_t>(units_ + 1), 0); }
  void Flag(std::vector<std::uint8_t>& flags, const std::vector<int>& units) const {
    for (const int u : units) flags[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
  }
  // The cells the flagged units need at least, 0 when no set was found.
  static int Needed(std::vector<std::uint8_t>& flags) {
    int needed = 0;
    return FindLargestConflictSet(flags, 0, &needed) != 0 ? needed : 0;
  }

  // A group whose every free cell must hold one of its classes: each
  // meeting that can only be held while the group is free is one class too
  // many when the group's classes and it need more cells than the group has.
  int FullWeek(int a) {
    const int classes = UnitCountOf(a);
    if (units::CompareGroupFreeCells(a, a) > classes) return kTrialGoOn;
    std::vector<std::uint8_t> flags = Flags();
    Flag(flags, UnitsOf(a));
    for (int u = 1; u <= units_; ++u) {
      if (CountMeetingsInGroupBlanks(u, a) <= 1) continue;
      std::vector<std::uint8_t> trial = flags;
      trial[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
      if (Needed(trial) <= classes) continue;
      setup::GroupFinding finding;
      finding.a = a;
      finding.b = u;
      finding.code = kFindingMeetingUnit;
      if (ReportGroupFinding(finding, {a}, &trial) == kTrialStop) return kTrialStop;
    }
    return kTrialGoOn;
  }

  // The most cells a multiple group may take: its own limit, at most its
  // free cells.
  static int MostCells(int g) {
    const std::uint8_t* record = model::GroupRecord(g);
    return std::min<int>(record[kMostCellsByte], model::CountFreeCells(model::AvailabilityGrid(record), nullptr));
  }

  int Multiple(int a, int position) {
    const int most = MostCells(a);
    std::vector<std::uint8_t> flags = Flags();
    Flag(flags, UnitsOf(a));
    if (const int needed = Needed(flags); needed > most) {
      setup::GroupFinding finding;
      finding.a = a;
      finding.b = most;
      finding.d = needed;
      finding.code = kFindingMostCells;
      if (ReportGroupFinding(finding, {a}, &flags) == kTrialStop) return kTrialStop;
    }
    if (most > 0 && InsideMultiple(a, most) == kTrialStop) return kTrialStop;
    const int groups = static_cast<int>(lists_.size());
    for (int p = position + 1; p < groups; ++p) {
      const int b = model::ElementAtOrderPosition(model::kGroups, p);
      if (model::IsMultipleGroup(b) == 0 || !GroupRestrictionAllows(run_, b)) continue;
      ShowTrialStep(run_, (position + 1) << 24 | (p + 1) << 16);
      const int result = MultiplePair(a, most, b, MostCells(b));
      if (result == kTrialStop) return kTrialStop;
      if (result == kGroupFindingShown) break;
    }
    return kTrialGoOn;
  }

  // The ordinary groups with at least `most` classes in the multiple group:
  // their classes outside it must fit in the cells they have left.
  int InsideMultiple(int a, int most) {
    std::fill(in_.begin(), in_.end(), 0);
    for (const int u : UnitsOf(a)) in_[static_cast<std::size_t>(u)] = kInA;
    std::vector<int> candidates;
    for (int g = 0; g < static_cast<int>(lists_.size()); ++g) {
      if (!Ordinary(g)) continue;
      const int inside = static_cast<int>(std::count_if(UnitsOf(g).begin(), UnitsOf(g).end(), [&](int u) {
        return in_[static_cast<std::size_t>(u)] != 0;
      }));
      if (inside >= most) candidates.push_back(g);
    }
    const auto cells = [&](const std::vector<int>& groups) { return CellsAvailableToAny(groups) - most; };
    return ForEachCandidateCombination(
        candidates,
        [&](const std::vector<int>& sure, const std::vector<int>& possible) {
          return NeededAtMost(FlagsWhere(possible, 0)) > cells(sure);
        },
        [&](const std::vector<int>& chosen) {
          return Sweep(chosen, 0, cells(chosen), kFindingOutsideMultiple, a, -1, -1);
        });
  }

  // Two multiple groups and the ordinary groups inside both: each must have
  // its most cells' worth of classes in each, the same number shared, and
  // their classes outside, inside one and inside both must fit. A group
  // beyond the most cells or with another share, once shown, ends the
  // analysis of the first multiple group (kGroupFindingShown).
  int MultiplePair(int a, int mostA, int b, int mostB) {
    std::fill(in_.begin(), in_.end(), 0);
    for (const int u : UnitsOf(a)) in_[static_cast<std::size_t>(u)] |= kInA;
    for (const int u : UnitsOf(b)) in_[static_cast<std::size_t>(u)] |= kInB;
    int reference = -1;
    int shared = 0;
    std::vector<int> candidates;
    for (int g = 0; g < static_cast<int>(lists_.size()); ++g) {
      if (!Ordinary(g)) continue;
      int inA = 0, inB = 0, inBoth = 0;
      for (const int u : UnitsOf(g)) {
        const int m = in_[static_cast<std::size_t>(u)];
        inA += (m & kInA) != 0 ? 1 : 0;
        inB += (m & kInB) != 0 ? 1 : 0;
        inBoth += m == (kInA | kInB) ? 1 : 0;
      }
      if (inA < mostA || inB < mostB) continue;
      if (reference < 0) {
        reference = g;
        shared = inBoth;
      }
      setup::GroupFinding finding;
      if (inA > mostA || inB > mostB) {
        finding = {g, inA > mostA ? a : b, 0, 0, kFindingBeyondMostCells, -1, -1, {}};
      } else if (inBoth != shared) {
        finding = {reference, g, 0, 0, kFindingUnequalShares, a, b, {}};
      } else {
        candidates.push_back(g);
        continue;
      }
      const int result = ReportGroupFinding(finding, {finding.a, finding.b});
      if (result == kTrialStop) return kTrialStop;
      return kGroupFindingShown;
    }
    // The chosen groups' units outside both, only in a, only in b and in
    // both, each against its cells.
    const auto sweeps = [&](const std::vector<int>& chosen) {
      return std::array<SweepOf, 4>{{
          {0, CellsAvailableToAny(chosen) + shared - mostA - mostB, kFindingOutsideBoth, a, b},
          {kInA, mostA - shared, kFindingInsideOne, a, b},
          {kInB, mostB - shared, kFindingInsideOne, b, a},
          {kInA | kInB, shared, kFindingInsideBoth, a, b},
      }};
    };
    // A finding about the candidates leaves the later multiple groups to do.
    const int result = ForEachCandidateCombination(
        candidates,
        [&](const std::vector<int>& sure, const std::vector<int>& possible) {
          for (const SweepOf& s : sweeps(sure)) {
            if (NeededAtMost(FlagsWhere(possible, s.where)) > s.cells) return true;
          }
          return false;
        },
        [&](const std::vector<int>& chosen) {
          int outcome = kTrialGoOn;
          for (const SweepOf& s : sweeps(chosen)) {
            const int result = Sweep(chosen, s.where, s.cells, s.code, -1, s.e, s.f);
            if (result == kTrialStop) return kTrialStop;
            if (result == kGroupFindingShown) outcome = result;
          }
          return outcome;
        });
    return result == kTrialStop ? kTrialStop : kTrialGoOn;
  }

  struct SweepOf {
    std::uint8_t where;
    int cells, code, e, f;
  };

  // The units of the groups whose membership of the multiple groups is
  // `where`, flagged.
  std::vector<std::uint8_t> FlagsWhere(const std::vector<int>& groups, std::uint8_t where) const {
    std::vector<std::uint8_t> flags = Flags();
    for (const int g : groups) {
      for (const int u : UnitsOf(g)) {
        if (in_[static_cast<std::size_t>(u)] == where) flags[static_cast<std::size_t>(u)] = setup::kConflictFlagged;
      }
    }
    return flags;
  }

  // The chosen groups' units whose membership of the multiple groups is
  // `where`, against the cells given.
  int Sweep(const std::vector<int>& chosen, std::uint8_t where, int cells, int code, int a, int e, int f) {
    std::vector<std::uint8_t> flags = FlagsWhere(chosen, where);
    const int needed = Needed(flags);
    if (needed <= cells) return kTrialGoOn;
    const setup::GroupFinding finding{a, needed, cells, static_cast<int>(chosen.size()), code, e, f, GroupListOf(chosen)};
    std::vector<int> marked = chosen;
    for (const int g : {a, e, f}) {
      if (g >= 0) marked.push_back(g);
    }
    return ReportGroupFinding(finding, marked, &flags);
  }

  TrialRun& run_;
  const GroupUnitLists& lists_;
  const int units_;
  // Per unit: kInA, kInB, as the multiple groups in hand hold it.
  std::vector<std::uint8_t> in_;
};

}  // namespace

int TrySingleGroup(TrialRun& run, const GroupUnitLists& lists, int group, int position) {
  return SingleGroup(run, lists).Try(group, position);
}

}  // namespace runs
