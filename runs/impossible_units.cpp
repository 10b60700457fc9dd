#include "runs/impossible_units.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "generator/day_pattern.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries_walk.h"

#include "generator/generator.h"
#include "model/model.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

constexpr int kSoftShare = 0x10;  // day-rule byte: an incompatible unit with other entries may share the day
constexpr int kQuestionMarkCell = -1;  // element timetable row: a "?" mark
constexpr int kBangMarkCell = -2;      // a "!" mark

}  // namespace


bool ChainHasPossibleCell(int unit, std::vector<std::uint8_t>& codes) {
  const int cells = model::Working().cellsPerWeek;
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int leader = model::LeadingUnitOfChain(member);
    generator::Run().currentUnit = leader;
    if (generator::EvaluatePossibleSlots(leader, codes.data(), model::kNoCell, 0, cells, generator::kLevelAllCells, 0,
                                         nullptr) != generator::kNoResult) {
      return true;
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
  return false;
}

namespace {

// Runs check on the start state of the run: every unit not fixed taken out,
// at the last attempt's level and without the teachers' gap limits (the
// conditions that weigh only on the other attempts, and the gap limits a run
// raises when it needs to, do not make a unit impossible). check gets the
// cells the units had before; the working timetable comes back as it was,
// through the given snapshot, which is overwritten.
template <typename Check>
int OnStartState(int snapshot, Check check) {
  generator::RunState& run = Run();
  const int currentUnit = run.currentUnit;
  const int placingLevel = run.placingLevel;
  const int gapMode = run.gapMode;
  generator::SaveTimetableSnapshot(snapshot);
  for (int u = 1; u <= Units(); ++u) {
    int out = u;
    if (!model::IsUnitInvalid(u) && IsPlaced(u) && !IsFixed(u)) generator::RemoveUnit(out);
  }
  run.placingLevel = kFinalAttempt;
  run.gapMode = 0;
  const int found = check(model::GetTimetableSnapshot(snapshot));
  run.placingLevel = placingLevel;
  run.gapMode = gapMode;
  run.currentUnit = currentUnit;
  generator::RestoreTimetableSnapshot(snapshot);
  return found;
}

// The units of the placing order still to place, unplaced before the run.
std::vector<int> PendingUnits(const std::uint8_t* before) {
  std::vector<int> units;
  for (int position = Run().firstPending; position <= LastPosition(); ++position) {
    const int u = UnitAt(position);
    if (u > 0 && u <= Units() && !model::IsUnitInvalid(u) && before[u] == model::kNoCell) units.push_back(u);
  }
  return units;
}

// The real teachers of a unit. (A group may stand in several linked units
// at once, a fictitious teacher too: neither counts.)
std::vector<int> RealTeachersOf(int unit) {
  std::vector<int> teachers;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (e.teacher > 0 && model::IsFictitiousElement(model::kTeachers, e.teacher) == 0) teachers.push_back(e.teacher);
  });
  std::sort(teachers.begin(), teachers.end());
  teachers.erase(std::unique(teachers.begin(), teachers.end()), teachers.end());
  return teachers;
}

// The units a unit may not share a day with (its incompatibility relations).
std::vector<int> IncompatibleUnits(int unit) {
  std::vector<int> units;
  model::ForEachRelationWord(unit, [&](int word) {
    if ((word & generator::kDayRelation) == 0) units.push_back(word & 0x7FFF);
  });
  std::sort(units.begin(), units.end());
  return units;
}

bool SharesDaysSoftly(int unit) {
  const model::ByteTable& flags = model::Working().base.unitChainFlags;
  return static_cast<std::size_t>(unit) < flags.size() && (flags[unit] & kSoftShare) != 0;
}

// A set of units that needs a class of its teachers on every day: a unit
// and the units it may not share a day with, as many as the days, each
// incompatible with all the others, none softly so, all still to place.
struct EveryDaySet {
  std::vector<int> units;
  std::vector<int> teachers;  // those all of them name
};

bool MakesEveryDaySet(int unit, int days, const std::vector<bool>& pending, EveryDaySet& set) {
  std::vector<int> members = IncompatibleUnits(unit);
  members.push_back(unit);
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  if (static_cast<int>(members.size()) != days || members.front() != unit) return false;
  set.units = members;
  set.teachers = RealTeachersOf(unit);
  for (int m : members) {
    if (!model::IsValidUnit(m) || !pending[static_cast<std::size_t>(m)] || SharesDaysSoftly(m)) return false;
    std::vector<int> others = IncompatibleUnits(m);
    for (int n : members) {
      if (n != m && !std::binary_search(others.begin(), others.end(), n)) return false;
    }
    std::vector<int> common;
    const std::vector<int> own = RealTeachersOf(m);
    std::set_intersection(set.teachers.begin(), set.teachers.end(), own.begin(), own.end(), std::back_inserter(common));
    set.teachers = common;
  }
  return !set.teachers.empty();
}

// The cells of the day a teacher can still take a class in: free, or
// holding a mark other than "N".
int UsableCellsOfDay(int teacher, int day) {
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int usable = 0;
  for (int p = 0; p < Periods(); ++p) {
    const int value = row[day * Periods() + p];
    usable += value == 0 || value == kQuestionMarkCell || value == kBangMarkCell ? 1 : 0;
  }
  return usable;
}

}  // namespace

int FirstUnitImpossibleAlone(int snapshot) {
  return OnStartState(snapshot, [](const std::uint8_t* before) {
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(Cells()));
    for (int u : PendingUnits(before)) {
      if (!ChainHasPossibleCell(u, codes)) return u;
    }
    return 0;
  });
}

int FirstUnitOfCrowdedDay(int snapshot) {
  return OnStartState(snapshot, [](const std::uint8_t* before) {
    const int days = Periods() > 0 ? Cells() / Periods() : 0;
    const std::vector<int> order = PendingUnits(before);
    std::vector<bool> pending(static_cast<std::size_t>(Units()) + 1, false), used(pending);
    for (int u : order) pending[static_cast<std::size_t>(u)] = true;
    // Each set takes one cell of each of its teachers on every day.
    std::map<int, std::vector<const EveryDaySet*>> setsOf;
    std::vector<EveryDaySet> sets;
    sets.reserve(order.size());
    for (int u : order) {
      EveryDaySet set;
      if (days < 2 || used[static_cast<std::size_t>(u)] || !MakesEveryDaySet(u, days, pending, set)) continue;
      if (std::any_of(set.units.begin(), set.units.end(), [&](int m) { return used[static_cast<std::size_t>(m)]; })) continue;
      for (int m : set.units) used[static_cast<std::size_t>(m)] = true;
      sets.push_back(std::move(set));
      for (int t : sets.back().teachers) setsOf[t].push_back(&sets.back());
    }
    for (const auto& [teacher, crowd] : setsOf) {
      for (int d = 0; d < days; ++d) {
        if (UsableCellsOfDay(teacher, d) >= static_cast<int>(crowd.size())) continue;
        // The first of their units in the placing order.
        for (int u : order) {
          for (const EveryDaySet* set : crowd) {
            if (std::binary_search(set->units.begin(), set->units.end(), u)) return u;
          }
        }
      }
    }
    return 0;
  });
}

int SetChainAside(int unit, std::vector<int>& setAside) {
  generator::RunState& run = Run();
  const std::size_t before = setAside.size();
  int member = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    for (int position = run.firstPending; position <= LastPosition(); ++position) {
      if (UnitAt(position) != member || IsPlaced(member) || !model::SetPendingUnitAside(position)) continue;
      ++run.firstPending;
      --run.unplacedCount;
      setAside.push_back(member);
      break;
    }
    member = model::NextUnitInChainUnchecked(member);
    if (member == unit || !model::IsValidUnit(member)) break;
  }
  return static_cast<int>(setAside.size() - before);
}

}  // namespace runs
