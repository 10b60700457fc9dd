// The test of one group, room or teacher in "Probar y/o cambiar formatos":
// its units go last in the placing order and are placed one chain after the
// other; when one cannot stand and formats may change, a unit's format
// moves on and the placing starts again, within the time per unit.
#include <algorithm>

#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/working/movable_range.h"
#include "model/records/format_test_settings.h"
#include "platform/os.h"
#include "runs/format_test_run.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "setup/setup.h"

namespace runs {
namespace {

int ElementFlags(int element) {
  const model::ByteTable& flags = model::Working().placement.elementFlags;
  return element >= 0 && static_cast<std::size_t>(element) < flags.size() ? flags[static_cast<std::size_t>(element)] : 0;
}
// Kinds 1 to 3 give 32, 64 and 128; a kind of 4 would no longer fit the byte that holds an
// element's flags.
int FormatFlagOfKind(int kind) { return 16 << kind; }

bool LongClassesShort(int kind, int element) {
  return Base().elementRunBalance[static_cast<std::size_t>(kind)][static_cast<std::size_t>(element)] < 0;
}
bool OddClassesShort(int kind, int element) {
  return Base().elementOddRuns[static_cast<std::size_t>(kind)][static_cast<std::size_t>(element)] < 0;
}

// The group counts its classes' formats and one of its counts falls short.
bool GroupFormatsShort(int group) {
  // The flag test has to come first: for group -1, or one beyond the flag table, it gives 0, and
  // the balance tables, which are indexed unchecked, are then not read.
  return (ElementFlags(group) & FormatFlagOfKind(model::kGroups)) != 0 &&
         (LongClassesShort(model::kGroups, group) || OddClassesShort(model::kGroups, group));
}

int FreeCellsOf(int kind, int element) {
  const std::int16_t* row = model::GetElementTimetableRow(kind, element);
  const int cells = model::Working().cellsPerWeek;
  return static_cast<int>(std::count_if(row, row + cells, [](std::int16_t v) { return v < 1; }));
}

// A unit that already stands in a cell or is fixed does not count as own, so it goes to the front
// of the order and no chain is started from its position.
bool IsOwnUnit(int unit, int kind, int element) {
  return model::IsUnitInvalid(unit) == 0 && model::GetUnitFieldByKind(unit, kind, static_cast<std::uint32_t>(element)) != 0 &&
         !IsPlaced(unit) && !IsFixed(unit);
}

// First in the order of the entries; -1 when the unit names no ordinary group, and the group steps
// that take the result are then skipped.
int FirstOrdinaryGroupOf(int unit) {
  int first = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (first < 0 && IsOrdinaryGroup(g)) first = g;
    });
  });
  return first;
}

bool NamesElement(int unit, int kind, int element) {
  return element > 0 && model::GetUnitFieldByKind(unit, kind, static_cast<std::uint32_t>(element)) != 0;
}

// any_of stops at the first success, so one step changes one format. A failed try still has
// effects: MoveUnitFormat has by then marked the unit as tried and taken its chain out.
bool MoveFirstOf(FormatTestRun& run, const std::vector<int>& candidates) {
  return std::any_of(candidates.begin(), candidates.end(), [&](int u) { return MoveUnitFormat(run, u, true); });
}

// The candidates whose format may move, in their order; the first that
// moves ends the change step. False when none moves.
bool ChangeSomeFormat(FormatTestRun& run, int targetGroup, int failing) {
  auto untried = [&](int u) { return IsChangeable(run, u) && (run.tried[static_cast<std::size_t>(u)] & kTriedInStep) == 0; };
  std::vector<int> candidates;
  if (targetGroup >= 0) {
    for (int u = 1; u <= model::Working().units; ++u) {
      // This list spans all unit numbers, also those in front of firstPending. It needs no tried
      // test, because TryElementFormats clears that mark just before the step.
      if (model::IsUnitInvalid(u) == 0 && IsChangeable(run, u) && model::GetUnitFieldByKind(u, kGroupsQuery, targetGroup) != 0) {
        candidates.push_back(u);
      }
    }
  }
  if (MoveFirstOf(run, candidates)) return true;
  const int first = generator::Run().firstPending;
  if (failing > 0 && model::IsUnitInvalid(failing) == 0) {
    if (untried(failing) && MoveUnitFormat(run, failing, true)) return true;
    int teacher = 0;
    int room = 0;
    MarkRelatedElementsOfUnit(run, failing, &teacher, &room);
    for (const auto& [kind, element] : {std::pair{model::kTeachers, teacher}, std::pair{model::kRooms, room}}) {
      candidates.clear();
      for (int p = first; p <= LastPosition(); ++p) {
        // The list is built anew for the teacher and the room, so units that failed under the
        // first drop out. An element of 0 matches nothing.
        if (untried(UnitAt(p)) && NamesElement(UnitAt(p), kind, element)) candidates.push_back(UnitAt(p));
      }
      if (MoveFirstOf(run, candidates)) return true;
    }
  }
  candidates.clear();
  for (int p = first; p <= LastPosition(); ++p) {
    if (untried(UnitAt(p))) candidates.push_back(UnitAt(p));
  }
  return MoveFirstOf(run, candidates);
}

}  // namespace

// Two walks fill the order, first with the units that are not the element's own, then with its
// own, both by rising number. With 10 units of which 3 and 7 are own, the others take positions 1
// to 8, firstPending becomes 9, and 3 and 7 stand at 9 and 10.
int PrepareElementPlacingOrder(int kind, int element, int options) {
  const int free = FreeCellsOf(kind, element);
  generator::RunState& state = generator::Run();
  state.unplacedCount = 0;
  state.difficultCount = 0;
  model::WordTable& order = Base().unitPlacementOrder;
  const int units = model::Working().units;
  int position = 1;
  for (int u = 1; u <= units; ++u) {
    if (!IsOwnUnit(u, kind, element)) order[static_cast<std::size_t>(position++)] = static_cast<std::int16_t>(u);
  }
  state.firstPending = position;
  model::SetMovableRangeStart(position);
  int own = 0;
  for (int u = 1; u <= units; ++u) {
    if (!IsOwnUnit(u, kind, element)) continue;
    order[static_cast<std::size_t>(position++)] = static_cast<std::int16_t>(u);
    ++state.unplacedCount;
    ++own;
  }
  if ((options & model::kFormatMayChange) == 0 && (ElementFlags(element) & FormatFlagOfKind(kind)) != 0) {
    if (LongClassesShort(kind, element) && setup::ShowFormatTestMessage(setup::kFormatLongClasses, element, kind) < 0) {
      return 1;
    }
    if (OddClassesShort(kind, element) && setup::ShowFormatTestMessage(setup::kFormatOddClasses, element, kind) < 0) {
      return 1;
    }
  }
  if (free >= own) return 0;
  return setup::ShowFormatTestMessage(setup::kFormatMoreUnitsThanCells, element, kind) < 0 ? 1 : 2;
}

int TryElementFormats(FormatTestRun& run, int kind, int element) {
  SortChangeableUnitsBySubject(run, generator::Run().firstPending, LastPosition() + 1);
  std::uint32_t start = platform::TickCount();
  int furthest = 0;
  int result = 0;
  int target = -1;
  int failing = 0;
  bool retry = false;
  // When the group's formats already fall short, the first round skips the placing and changes a
  // format at once; failing is still 0 then, so ChangeSomeFormat passes over its failing-unit
  // steps.
  if (run.canChange && kind == model::kGroups && IsOrdinaryGroup(element)) {
    target = element;
    retry = GroupFormatsShort(element);
  }
  for (;;) {
    if (!retry) {
      int position = generator::Run().firstPending;
      for (; position <= LastPosition(); ++position) {
        failing = PlaceChainAt(position, false);
        if (failing != 0) break;
      }
      if (failing == 0) return result;
      if (!run.canChange) return -1;
      // The clock restarts when a failure lies beyond all earlier ones: failures at positions 9,
      // 12 and 10 restart it at 9 and 12, so the limit measures time without progress.
      if (position > furthest) {
        furthest = position;
        start = platform::TickCount();
      }
      target = FirstOrdinaryGroupOf(failing);
    }
    retry = false;
    // The unsigned difference stays right when the tick count wraps past zero.
    if (platform::TickCount() - start >= UnitTimeLimitMs()) return -1;
    ClearTried(run, kTriedInStep);
    PollOrStop();
    if (!ChangeSomeFormat(run, target, failing)) return -1;
    result = 1;
    // While the target group's counts fall short, another format is moved before any placing is
    // tried again.
    retry = target >= 0 && GroupFormatsShort(target);
  }
}

}  // namespace runs
