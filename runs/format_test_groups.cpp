// "Poner grupos" of "Probar y/o cambiar formatos": the units of the chosen
// groups are placed group by group; a chain that cannot stand moves the
// format of a related unit, within the time per unit, and the best state
// (fewest units left) is kept with its formats.
#include <algorithm>
#include <cassert>

#include "generator/generator.h"
#include "model/model.h"
#include "model/working/movable_range.h"
#include "model/working/recount.h"
#include "platform/os.h"
#include "runs/format_test_run.h"
#include "runs/run_frame.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

int Groups() { return model::ElementCountOfKind(model::kGroups); }

bool NamesGroup(int unit, int group) { return model::GetUnitFieldByKind(unit, kGroupsQuery, static_cast<std::uint32_t>(group)) != 0; }

bool IsUnitToPlace(const FormatTestRun& run, int unit) {
  if (model::IsUnitInvalid(unit) != 0 || IsFixed(unit)) return false;
  for (int g = 0; g < Groups() && static_cast<std::size_t>(g) < run.selection.size(); ++g) {
    if ((run.selection[static_cast<std::size_t>(g)] & kPlaceGroupsBit) != 0 && NamesGroup(unit, g)) return true;
  }
  return false;
}

bool GroupRunFormatsShort(int group) {
  const model::ByteTable& flags = model::Working().placement.elementFlags;
  const auto g = static_cast<std::size_t>(group);
  return g < flags.size() && (flags[g] & (16 << model::kGroups)) != 0 &&
         (Base().elementRunBalance[model::kGroups][g] < 0 || Base().elementOddRuns[model::kGroups][g] < 0);
}

void RecountAndSave() {
  model::RecountTeacherGroupOccupancy();
  SaveStepSnapshot();
}

// Back to the best state: its placements and its formats.
void BackToBest(FormatTestRun& run) {
  TakeOutNonFixedUnits();
  run.current = run.best;
  units::ApplyUnitFormatsForRun(run.current, run.applied);
  run.applied = run.current;
  generator::RestoreTimetableSnapshot(kStartSnapshot);
  RecountAndSave();
}

// The other units first (in reverse unit order), then the units to place in
// unit order, each group's units gathered in its range.
void BuildGroupRanges(FormatTestRun& run) {
  generator::RunState& state = generator::Run();
  model::WordTable& order = Base().unitPlacementOrder;
  const int units = model::Working().units;
  std::vector<int> others;
  std::vector<int> toPlace;
  for (int u = units; u >= 1; --u) {
    if (!IsUnitToPlace(run, u)) others.push_back(u);
  }
  for (int u = 1; u <= units; ++u) {
    if (!IsUnitToPlace(run, u)) continue;
    run.tried[static_cast<std::size_t>(u)] |= kTriedToPlace;
    toPlace.push_back(u);
    ++state.unplacedCount;
  }
  int position = 1;
  for (const int u : others) order[static_cast<std::size_t>(position++)] = static_cast<std::int16_t>(u);
  state.firstPending = position;
  model::SetMovableRangeStart(position);
  for (const int u : toPlace) order[static_cast<std::size_t>(position++)] = static_cast<std::int16_t>(u);
  run.groupRanges.assign(static_cast<std::size_t>(Groups()) + 2, 0);
  int next = state.firstPending;
  for (int g = 0; g < Groups(); ++g) {
    run.groupRanges[static_cast<std::size_t>(g)] = next;
    if ((run.selection[static_cast<std::size_t>(g)] & kPlaceGroupsBit) == 0) continue;
    const int first = next;
    for (int p = next; p <= units; ++p) {
      if (!NamesGroup(UnitAt(p), g)) continue;
      std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(next)]);
      ++next;
    }
    SortChangeableUnitsBySubject(run, first, next);
  }
  run.groupRanges[static_cast<std::size_t>(Groups())] = next;
  assert(next == units + 1);
}

int RangeStart(const FormatTestRun& run, int group) { return run.groupRanges[static_cast<std::size_t>(group)]; }
int RangeEnd(const FormatTestRun& run, int group) { return run.groupRanges[static_cast<std::size_t>(group) + 1]; }

// Takes out the placed units of the group's range: 1 when one was placed
// and the group's formats still fall short.
int TakeOutGroupRangeUnits(const FormatTestRun& run, int group) {
  bool any = false;
  for (int p = RangeStart(run, group); p < RangeEnd(run, group); ++p) {
    int u = UnitAt(p);
    if (!IsPlaced(u)) continue;
    generator::RemoveUnit(u);
    any = true;
  }
  return any && GroupRunFormatsShort(group) ? 1 : 0;
}

// A change step for the failing unit of the group: the first candidate
// whose format moves. False when none moves.
bool ChangeRelatedFormat(FormatTestRun& run, int group, int failing) {
  auto candidate = [&](int u) {
    const std::uint8_t t = run.tried[static_cast<std::size_t>(u)];
    return IsChangeable(run, u) && (t & kTriedToPlace) != 0 && (t & kTriedInStep) == 0 && MoveUnitFormat(run, u, false);
  };
  if (candidate(failing)) return true;
  for (int p = RangeStart(run, group); p < RangeEnd(run, group); ++p) {
    if (candidate(UnitAt(p))) return true;
  }
  int teacher = 0;
  int room = 0;
  MarkRelatedElementsOfUnit(run, failing, &teacher, &room);
  for (const auto& [kind, element] : {std::pair{model::kTeachers, teacher}, std::pair{model::kRooms, room}}) {
    if (element == 0) continue;
    for (int p = generator::Run().firstPending; p <= LastPosition(); ++p) {
      if (model::GetUnitFieldByKind(UnitAt(p), kind, static_cast<std::uint32_t>(element)) != 0 && candidate(UnitAt(p))) return true;
    }
  }
  for (int g = Groups() - 1; g >= 0; --g) {
    if (g == group || (run.selection[static_cast<std::size_t>(g)] & kRelatedGroupMark) == 0) continue;
    for (int p = RangeEnd(run, g) - 1; p >= RangeStart(run, g); --p) {
      if (candidate(UnitAt(p))) return true;
    }
  }
  return false;
}

struct Progress {
  int bestPosition = 0;
  int bestUnplaced = 0;
  int furthest = 0;
  int lastFailing = 0;
  std::uint32_t start = 0;
};

// Changes formats for the chain that failed in the group until the time is
// up or nothing moves; then the best state comes back, the chain that
// failed furthest given up.
void Retry(FormatTestRun& run, Progress& p, int group, int failing) {
  while (platform::TickCount() - p.start < UnitTimeLimitMs()) {
    PollOrStop();
    ClearTried(run, kTriedInStep);
    if (!ChangeRelatedFormat(run, group, failing)) break;
    if (!GroupRunFormatsShort(group) || TakeOutGroupRangeUnits(run, group) == 0) return;
  }
  // The unit given up: the one that failed furthest, else this one, so that
  // every round gives one chain up and the placing ends.
  int givenUp = p.lastFailing;
  if (model::IsUnitInvalid(givenUp) != 0 || givenUp == 0 || (run.tried[static_cast<std::size_t>(givenUp)] & kTriedGivenUp) != 0) {
    givenUp = failing;
  }
  int m = givenUp;
  do {
    run.tried[static_cast<std::size_t>(m)] |= kTriedGivenUp;
    m = model::NextUnitInChain(m);
  } while (m != givenUp && m != 0);
  BackToBest(run);
  p.start = platform::TickCount();
  p.furthest = 0;
}

// One walk over the groups' ranges: true when it ended in a retry (the walk
// starts again), false after the last group.
bool PlaceRanges(FormatTestRun& run, Progress& p) {
  for (int g = 0; g < Groups(); ++g) {
    for (int position = RangeStart(run, g); position < RangeEnd(run, g); ++position) {
      const int failing = PlaceChainAt(position, true);
      if (failing != 0 && run.canChange && (run.tried[static_cast<std::size_t>(failing)] & kTriedGivenUp) == 0) {
        if (position > p.bestPosition && position > p.furthest) {
          p.furthest = position;
          p.start = platform::TickCount();
          p.lastFailing = failing;
        }
        Retry(run, p, g, failing);
        return true;
      }
      const int unplaced = CountUnplacedFromPendingPosition();
      if (position >= p.bestPosition && unplaced < p.bestUnplaced) {
        p.bestPosition = position;
        p.bestUnplaced = unplaced;
        generator::SaveTimetableSnapshot(kStartSnapshot);
        run.best = run.current;
      }
    }
  }
  return false;
}

}  // namespace

int PlaceGroupsWithFormatChanges(FormatTestRun& run) {
  TakeOutNonFixedUnits();
  units::ApplyUnitFormatsForRun(run.best, run.current);
  run.current = run.best;
  run.applied = run.best;
  generator::RestoreTimetableSnapshot(kStartSnapshot);
  RecountAndSave();
  ClearTried(run, 0xFF);
  generator::RunState& state = generator::Run();
  state.unplacedCount = 0;
  state.difficultCount = 0;
  BuildGroupRanges(run);
  run.changes = 0;
  Progress p;
  p.bestUnplaced = CountUnplacedFromPendingPosition();
  p.start = platform::TickCount();
  while (PlaceRanges(run, p)) {
  }
  return CountUnplacedFromPendingPosition();
}

}  // namespace runs
