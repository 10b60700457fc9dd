#include "runs/trial_placement.h"

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_search.h"
#include "runs/place_one_unit.h"
#include "runs/placing_moves.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"

namespace runs {
namespace {

constexpr int kPushLevel = 3;
constexpr int kFinalAttemptLevel = 2;
constexpr int kOneRetry = 1;
constexpr int kAttempts = 8;

// The random placement of a chain member: the member in hand becomes the
// run's current unit first.
bool PlaceRandomly(int unit) {
  generator::Run().currentUnit = unit;
  return PlaceAtRandomCell(unit, kNoExcludedCell, kPushLevel, 0) >= 0;
}

// Each member of the chain from its leading unit in turn: placed in a
// random possible cell first when asked, else by the placing of one unit;
// true as soon as the member in hand stands in a cell.
bool PlaceMembersOneByOne(int leader, bool randomFirst) {
  int member = leader;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    if (randomFirst && PlaceRandomly(member)) return true;
    generator::Run().currentUnit = member;
    PlaceOneUnit(member, kOneRetry, kWithShift);
    if (IsPlaced(member)) return true;
    member = model::NextUnitInChainUnchecked(member);
    if (member == leader || !model::IsValidUnit(member)) break;
  }
  return false;
}

// Step 3: some placed, movable unit is moved by the change search to make
// room, then the chain is tried again. What the search moved stays moved.
bool PlaceAfterMovingOne(int leader) {
  generator::RunState& run = generator::Run();
  for (int position = run.firstPending; position <= LastPosition(); ++position) {
    const int c = UnitAt(position);
    if (!IsPlaced(c) || (model::UnitRunFlagsInWorkingTimetable(c) & model::kRunFixCode) != 0) continue;
    run.searchTargetCell = generator::kNoTargetCell;
    ResetStepCounters(kFinalAttemptLevel);
    run.currentUnit = c;
    if (StartChangeSearch(c, model::kNoCell) <= 0) continue;
    ResetStepCounters(kFinalAttemptLevel);
    if (PlaceRandomly(leader) || PlaceMembersOneByOne(leader, false)) return true;
  }
  return false;
}

// The first candidate of the set in the placing order, or at once one that
// has no possible cell left: the hardest goes first.
int ChooseNextMember(const std::uint8_t* set, std::vector<std::uint8_t>& codes) {
  const int cells = model::Working().cellsPerWeek;
  int first = 0;
  for (int position = generator::Run().firstPending; position <= LastPosition(); ++position) {
    const int leader = model::LeadingUnitOfChain(UnitAt(position));
    if (leader <= 0 || set[leader] != kTrialSetMember || IsPlaced(leader)) continue;
    if (first == 0) first = leader;
    if (generator::EvaluatePossibleSlots(leader, codes.data(), model::kNoCell, 0, cells, 0, 0, nullptr) ==
        generator::kNoResult) {
      return leader;
    }
  }
  return first;
}

}  // namespace

int TrialPlaceUnitChain(int unit) {
  const int leader = model::LeadingUnitOfChain(unit);
  DrawUnitLine(leader);
  if (!PlaceMembersOneByOne(leader, true)) PlaceAfterMovingOne(leader);
  generator::Run().currentUnit = unit;
  return IsPlaced(unit) ? 1 : 0;
}

int TrialPlaceMarkedUnits(const std::uint8_t* set) {
  std::vector<std::uint8_t> codes(static_cast<std::size_t>(model::Working().cellsPerWeek));
  for (int attempt = 0;; ++attempt) {
    for (;;) {
      const int chosen = ChooseNextMember(set, codes);
      if (chosen == 0) return 0;
      if (TrialPlaceUnitChain(chosen) == 1) continue;
      if (attempt == kAttempts - 1) return chosen;
      break;
    }
    generator::RestoreTimetableSnapshot(kStartSnapshot);
  }
}

}  // namespace runs
