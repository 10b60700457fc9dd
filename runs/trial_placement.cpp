#include "runs/trial_placement.h"

#include <vector>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/change_search.h"
#include "runs/place_change_search.h"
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
// The fallback placing's mode in the direct attempts: the full change search.
constexpr int kFallbackMode = 2;

// The random placement of a chain member: the member in hand becomes the
// run's current unit first.
bool PlaceRandomly(int unit) {
  generator::Run().currentUnit = unit;
  return PlaceAtRandomCell(unit, kNoExcludedCell, kPushLevel, 0) >= 0;
}

// Walks the chain from its leading unit, member by member, until place(member)
// leaves the member in hand in a cell: true then.
bool PlaceSomeMember(int leader, void (*place)(int member)) {
  int member = leader;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    place(member);
    if (IsPlaced(member)) return true;
    member = model::NextUnitInChainUnchecked(member);
    if (member == leader || !model::IsValidUnit(member)) break;
  }
  return false;
}

// The placing of one unit for the member in hand.
void PlaceByPlacingOneUnit(int member) {
  generator::Run().currentUnit = member;
  PlaceOneUnit(member, kOneRetry, kWithShift);
}

// Step 2's attempt for a member: a random possible cell, else the placing of
// one unit, else the fallback placing of Poner/Cambiar's search as the last
// resort.
void PlaceMemberDirectly(int member) {
  if (PlaceRandomly(member)) return;
  generator::Run().currentUnit = member;
  if (PlaceOneUnit(member, kOneRetry, kWithShift) <= 0) PlaceUnitFallback(member, kFallbackMode);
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
    if (PlaceRandomly(leader) || PlaceSomeMember(leader, PlaceByPlacingOneUnit)) return true;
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
  if (!PlaceSomeMember(leader, PlaceMemberDirectly)) PlaceAfterMovingOne(leader);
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
