/*
 * Walks the placing order once from the first pending position and gives each position's unit a
 * full placing. The attempt count of a unit tells the loop whether it was tried: all counts start
 * at 0, and a failure raises the count, marks the unit unplaced and counts it difficult. A success
 * moves the placed units to the front of the order, takes the chain's difficult marks back and
 * then gives earlier failures another try. The order, the counts and the position of the first
 * pending unit all live in the shared run state.
 */
#include "runs/place_hours.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "runs/place_one_unit.h"
#include "runs/place_units.h"
#include "runs/placing_order.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "runs/unplaced_marks.h"
#include "units/units.h"

namespace runs {
namespace {

constexpr int kUnplacedLine = 0;
constexpr int kDifficultLine = 1;
constexpr int kPlaceHoursRetries = 1;

std::uint8_t& AttemptCount(int unit) { return generator::Run().attempts[static_cast<std::size_t>(unit)]; }

// The unit at the position is to be tried now: not placed and not tried yet.
bool Untried(int position) { return CompactPlacedUnits(position) == 0 && AttemptCount(UnitAt(position)) == 0; }

// Places the unit from its chain's leader; a chain member that leads its own
// chain tries the next members in turn when that fails.
void PlaceFromChain(int unit) {
  // Success is not reported; the caller looks at the unit's cell. If 5 leads itself and its next
  // member 8 has leader 5, a failure tries 5, then 5 again through 8, and stops because 5 is not
  // 8.
  int m = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    const int leader = model::LeadingUnitOfChain(m);
    generator::Run().currentUnit = leader;
    if (PlaceOneUnit(leader, kPlaceHoursRetries, kWithShift) > 0) return;
    if (!(model::UnitRunFlagsInWorkingTimetable(unit) & kChainMember) || leader != m) return;
    m = model::NextUnitInChainUnchecked(m);
    if (m == unit) return;
  }
}

void CountDifficult(int unit) {
  generator::RunState& run = generator::Run();
  AttemptCount(unit) = static_cast<std::uint8_t>(std::min(AttemptCount(unit) + 1, 255));
  SetUnplacedMark(unit);
  ++run.difficultCount;
  run.difficultLineShown = true;
  DrawUnplacedCountLine(kDifficultLine, true);
}

// After a success: every earlier failure gets one more attempt while its
// attempts stay below the limit.
void RetryEarlierFailures(int position) {
  generator::RunState& run = generator::Run();
  for (int j = run.firstPending; j < position; ++j) {
    const int v = UnitAt(j);
    const int before = AttemptCount(v);
    AttemptCount(v) = static_cast<std::uint8_t>(std::min(before + 1, 255));
    // The count before the increment decides: with a limit of 3, a unit at 2 gets this try, while
    // one at 3 is passed over although its count still rises.
    if (before >= run.attemptsLimit) continue;
    DrawUnitLine(v);
    run.currentUnit = v;
    ResetStepCounters(2);
    if (PlaceOneUnit(v, kPlaceHoursRetries, kWithShift) > 0) {
      run.currentUnit = 0;
      CompactPlacedUnits(position);
      ClearDifficultMarksOfChain(v, 0);
    }
  }
  ResetStepCounters(1);
}

}  // namespace

void PlaceHoursLoop(const PlaceHoursOptions& options) {
  generator::RunState& run = generator::Run();
  ClearUnplacedMarksOfValidUnits();
  std::fill(run.attempts.begin(), run.attempts.end(), 0);
  SaveStepSnapshot();
  const int units = model::Working().units;
  // Placed units moved to the front can only push untried ones to later positions, so going on to
  // i + 1 passes over none of them.
  for (int i = run.firstPending; i <= units; ++i) {
    PollOrStop();
    DrawTimeLine(kTimeLine, 0, 0);
    DrawUnplacedCountLine(kUnplacedLine, false);
    if (!Untried(i)) continue;
    PickNextUnitToPlace(i, UnitAt(i));
    // Position i is tested and read again after the pick, so the unit standing there now is the
    // one tried.
    if (!Untried(i)) continue;
    const int unit = UnitAt(i);
    if (options.confirm == kConfirmEachUnit && units::AskConfirmUnit(unit, units::kStrNextUnit) != units::kAnswerContinue) return;
    DrawUnitLine(unit);
    PlaceFromChain(unit);
    if (!IsPlaced(UnitAt(i))) {
      CountDifficult(UnitAt(i));
      if (options.confirm == kStopOnFailure && units::AskConfirmUnit(unit, units::kStrUnitNotPlaced) != units::kAnswerContinue) return;
      continue;
    }
    ComputeTeacherGapLimits();
    run.currentUnit = 0;
    CompactPlacedUnits(i);
    ClearDifficultMarksOfChain(unit, 0);
    RetryEarlierFailures(i);
  }
}

}  // namespace runs
