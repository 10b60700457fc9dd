/*
 * Tries to place the pending units of a timetable one by one, keeps the best timetable found and
 * takes units out again when it gets stuck. PonerCambiarSearch scans the placing order from the
 * first pending position; each success starts a new pass, and a unit that fails too often goes to
 * HandleDifficultUnit, which may end in Restart and a new cycle. RecordBestTimetable is called
 * after the steps that may improve the result, and its return below 1 means that nothing is left
 * to place. The searches share generator::Run(), PlaceChange() and the jump request, which cuts
 * the longer phases short.
 */
#include "runs/place_change_search.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "files/run_parameter_block.h"
#include "generator/chain_walk.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/working/chain_placement.h"
#include "model/records/condition_words.h"
#include "model/relations/multiple_groups.h"
#include "model/lists/unit_queries_walk.h"
#include "model/working/occupancy.h"
#include "platform/os.h"
#include "runs/change_passes.h"
#include "runs/change_search.h"
#include "runs/f_fixed_cells.h"
#include "runs/gap_raise.h"
#include "runs/run_shorthands.h"
#include "runs/unit_flags.h"
#include "runs/unit_marking.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_state.h"
#include "runs/place_hours_dialogs.h"
#include "runs/place_one_unit.h"
#include "runs/place_units.h"
#include "runs/placing_moves.h"
#include "runs/placing_order.h"
#include "runs/placing_order_moves.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/shifting_search.h"
#include "runs/timed_gap_phase.h"
#include "runs/unplaced_marks.h"
#include "units/units.h"
#include "services/polling.h"

namespace runs {
namespace {

using files::RunByte;
using files::RunInt;
using files::RunShort;

constexpr int kSecondPassOn = 255;
constexpr int kMaxProtectedRestart = 30;
// After a full restart the reference is set this high so that the next restart, with any smaller
// unplaced count, is taken as an improvement and begins counting anew.
constexpr int kRestartFromScratch = 32000;
constexpr int kDifficultWidth = 40;
constexpr int kSeedWeightBound = 50;
constexpr int kMovingPlaceVariant = 2;
constexpr int kRelaxationBits = 0x0F;
constexpr int kConditionsOffBits = 0x07;

// What the record of the best timetable keeps while searches run: the
// units of the chains, and the unplaced-mark writes counted at its last
// copy of the marks into the best marks.
struct RecordMemory {
  int searches = 0;  // the scopes alive, one inside another
  std::optional<model::BrokenChainWatch> chains;
  bool copied = false;
  std::uint64_t writesAtCopy = 0;
};

RecordMemory& Memory() {
  static RecordMemory memory;
  return memory;
}

// While a search scope is alive the watch built by the outermost scope answers; otherwise the
// chains are examined from the cell table alone. The watch exists only after a SearchRecordScope
// has been opened, hence the test of searches first.
bool ChainBroken() {
  const std::uint8_t* cells = model::Working().base.unitCellTable.data();
  RecordMemory& m = Memory();
  return (m.searches > 0 ? m.chains->FirstBroken(cells) : model::FirstBrokenChain(cells)) != 0;
}

// The unplaced marks into the best marks, unless no mark was written since
// the last copy while searches run.
void CopyBestMarks() {
  RecordMemory& m = Memory();
  if (m.searches > 0 && m.copied && m.writesAtCopy == UnplacedMarkWrites()) return;
  CopyUnplacedMarks(1);
  // A copy made outside a search is not remembered, so the next call copies again.
  m.copied = m.searches > 0;
  m.writesAtCopy = UnplacedMarkWrites();
}

bool PlaceChangeOn() { return Run().phases[kPlaceChangeSwitch] != 0; }
bool RefillOn() { return Run().phases[kRefillSwitch] != 0; }
bool ReductionOn() { return Run().phases[kReductionSwitch] != 0; }
int Attempts(int unit) {
  return unit >= 0 && static_cast<std::size_t>(unit) < Run().attempts.size() ? Run().attempts[unit] : 0;
}
int TableByte(const model::ByteTable& table, int index, int none) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index] : none;
}
// This is a reference into the run state: assigning to it changes how many preferences the placing
// functions called next may remove. Code that raises it for one attempt must put it back to 0
// itself.
int& Allowance() { return Run().maxPreferencesToRemove; }
int Word52() { return model::Condition(model::kWordMaxRemovedPreferences); }

// The difference is unsigned, so it stays right when the tick counter wraps round between the two
// readings. A negative number of seconds would turn into a huge limit.
bool SecondsPassed(std::uint32_t start, int seconds) {
  return platform::TickCount() - start >= static_cast<std::uint32_t>(seconds) * 1000u;
}

// These two have the signature that ChainAttempt expects of a placer; this one ignores the mode
// because it makes a single direct try.
int PlaceDirectly(int lead, int) { return PlaceOneUnit(lead, 1, kWithShift); }
int PlaceByFallbackOnly(int lead, int mode) { return PlaceUnitFallback(lead, mode); }

// The units before the first pending position that the moving may shift
// through the change search, for seconds; each new second records the best.
struct MovingClock {
  std::uint32_t start = platform::TickCount();
  int shownSecond = 0;
  int seconds = 0;
  bool Over() const { return SecondsPassed(start, seconds) || Jump() != 0; }
  // False when every unit stands (the moving ends with success).
  bool Tick() {
    // The work is done at most once for each new second, as recording and drawing at every unit
    // would slow the moving. When RecordBestTimetable did not compute the gap score, it is
    // computed here, so that the progress line shows the values of the present timetable.
    const int second = static_cast<int>((platform::TickCount() - start) / 1000u);
    if (second == shownSecond) return true;
    shownSecond = second;
    bool recorded = false;
    if (RecordBestTimetable(&recorded) < 1) return false;
    if (!recorded) ComputeCurrentGapScore();
    DrawMoveProgress(second, seconds);
    return true;
  }
};

// The chain attempt of the search for the unit at k.
bool SearchAttempt(int k, int u, int secondPass) {
  // A unit already at the attempts limit gets just the fallback with mode 0 in the first pass when
  // no preference may be removed. Otherwise the direct try comes first, and secondPass, 0 or 255,
  // is handed on as the mode.
  const int lead = model::LeadingUnitOfChain(u);
  if (secondPass == 0 && Attempts(lead) >= Run().attemptsLimit && Allowance() == 0) {
    return ChainAttempt(k, u, true, PlaceByFallbackOnly, 0);
  }
  return ChainAttempt(k, u, true, PlaceWithSearch, secondPass);
}

void DrawStep(int column) {
  ++PlaceChange().counters[kStepCounter];
  DrawPanelNumber(static_cast<unsigned>(PlaceChange().counters[kStepCounter]), kStepLine, column);
}

// The last-classes switch of a step: below the threshold the custom set 3
// replaces the run's own set.
void SwitchToLastClasses() {
  // The StopOnDifficult byte of the saved set doubles as a marker: kOwnSetInUse there means that
  // the run's own set is active. Copying the own set into savedSet overwrites the marker with the
  // real byte, which is what keeps this switch from happening twice. With a threshold of 10 it
  // happens at 9 unplaced units, not at 10.
  PlaceChangeState& s = PlaceChange();
  if (!s.savedSet || !s.lastClassesSet || (*s.savedSet)[static_cast<int>(RunByte::StopOnDifficult)] != kOwnSetInUse) {
    return;
  }
  if (Run().unplacedCount >= files::RunInt16(RunShort::LastClassesThreshold)) return;
  std::copy_n(files::RunParameterSet().begin(), files::kRunParameterSetBytes, s.savedSet->begin());
  std::copy(s.lastClassesSet->begin(), s.lastClassesSet->end(), files::RunParameterSet().begin());
  PaintRunPanel();
}

// After a restart: back to the run's own set once enough units are unplaced.
void SwitchBackFromLastClasses() {
  PlaceChangeState& s = PlaceChange();
  if (!s.savedSet || (*s.savedSet)[static_cast<int>(RunByte::StopOnDifficult)] == kOwnSetInUse) return;
  // The threshold is read from the saved set because the active one is now the last-classes set,
  // whose threshold may differ.
  if (Run().unplacedCount < files::GetRunShort(*s.savedSet, RunShort::LastClassesThreshold)) return;
  // The set goes back before the marker is written; the other way round the marker would land in
  // the active set as its StopOnDifficult value.
  std::copy(s.savedSet->begin(), s.savedSet->end(), files::RunParameterSet().begin());
  (*s.savedSet)[static_cast<int>(RunByte::StopOnDifficult)] = kOwnSetInUse;
  PaintRunPanel();
}

// What one call of PonerCambiarSearch carries from cycle to cycle. lowerBoundAtEntry is the first
// pending position at the call, below which a restart normally takes nothing out; restartReference
// is the unplaced count that the next restart has to beat; listEnd bounds the positions that a
// moving tries to fill. secondPass and placedSinceLowering begin again at 0 in each cycle.
struct Cycle {
  int unplaced = 0;
  int lowerBoundAtEntry = 0;
  int column = 0;
  int restartReference = 0;
  int restartsWithoutImprovement = 1;
  int listEnd = 0;
  int secondPass = 0;
  int placedSinceLowering = 0;
  std::vector<std::uint8_t>* scratch = nullptr;
  SearchResult* out = nullptr;
};

// The restart that takes out the units placed last (or, on a negative jump
// request, goes back to the best timetable).
void Restart(Cycle& c, int u) {
  generator::RunState& run = Run();
  const int lowerBound = (files::RunInt8(RunByte::NotConsidered) & files::kRemoveUnitsPlacedAtStart)
                             ? MovableRangeStart()
                             : c.lowerBoundAtEntry;
  const int request = Jump();
  int target = lowerBound;
  int count = 0;
  // Few units to take out: the difficult unit's relatives stay and it comes first.
  bool fewTakenOut = false;
  // A negative request discards the present state for snapshot 0, the best timetable. The fixed
  // marks are then brought into line with it before the step snapshot is saved, so that later
  // steps start from the restored state.
  if (request < 0) {
    generator::RestoreTimetableSnapshot(0);
    ClearRunFixOfUnfixedUnits();
    RefixFFixedGroupCells(0);
    ReleaseFinishedGroupCells();
    SaveStepSnapshot();
  } else {
    RefixFFixedGroupCells(0);
    bool full = false;
    // Fewer unplaced units than the reference resets the series; otherwise the series grows until
    // it exceeds RestartAfter and everything movable above the lower bound is taken out. With
    // RestartAfter 2, the third restart in a row without improvement is the full one.
    if (run.unplacedCount < c.restartReference) {
      c.restartsWithoutImprovement = 0;
      c.restartReference = run.unplacedCount;
    } else if (++c.restartsWithoutImprovement > files::RunInt16(RunShort::RestartAfter)) {
      full = true;
      c.restartsWithoutImprovement = 0;
      c.restartReference = kRestartFromScratch;
    }
    if (!full) {
      // Each restart without improvement takes out more: with 20 restart units and an increase of
      // 5, the counts are 20 after an improvement, then 25, then 30. A positive jump request
      // replaces this number.
      const int n = request > 0 ? request
                                : files::RunInt32(RunInt::RestartUnits) +
                                      c.restartsWithoutImprovement * files::RunInt16(RunShort::RestartIncrease);
      target = std::max(lowerBound, run.firstPending - n);
    }
    // Protection from an earlier restart is wiped first, otherwise the relatives of former
    // difficult units would stay in place for good.
    for (int v = 1; v <= Units(); ++v) PlacingFlags(v) &= static_cast<std::uint8_t>(~kProtected);
    count = run.firstPending - target;
    fewTakenOut = count <= kMaxProtectedRestart;
    if (target > lowerBound && fewTakenOut) {
      MarkUnitRelatives(u, model::Working().base.unitTraitFlags.data(), kProtected);
    }
    // Units removed here are taken off the count, so the loop below removes just the remainder.
    if ((files::RunInt8(RunByte::NotConsidered) & files::kRemoveImplicated) && count <= kMaxProtectedRestart) {
      count -= RemoveImplicatedUnits(lowerBound, count);
    }
    // Goes back from the unit placed last. Units that are unplaced, fixed or protected are passed
    // over without being counted, so the loop can go below target to find enough units, but never
    // below lowerBound.
    for (int p = run.firstPending - 1; p >= lowerBound && count > 0; --p) {
      int v = UnitAt(p);
      if (!IsPlaced(v) || (model::UnitRunFlagsInWorkingTimetable(v) & kFixed) || (PlacingFlags(v) & kProtected)) continue;
      generator::RemoveUnit(v);
      --count;
    }
  }
  // The new count goes into the cycle, which starts its next round from it. The unit is moved to
  // the front after the sort, since sorting afterwards could push it back again, and the switch
  // back to the run's own set at the end depends on the new unplaced count.
  CountUnplacedToEnd();
  c.unplaced = run.unplacedCount;
  SortPendingByWeight();
  if (target > lowerBound && request >= 0 && fewTakenOut) MoveUnitToFirstPending(u);
  c.out->restartUnit = c.out->unitInHand;
  ClearPanelArea(kCountLine, kDifficultColumn, kDifficultWidth);
  c.out->restarted = true;
  SwitchBackFromLastClasses();
}

// The handling of u at k once its attempts ran out: true when the search
// restarts its cycle, false when it goes on after the step (placed says
// whether u now stands).
enum class Handling { kGoOn, kRestart, kReturn };

// Works through ever stronger means: moving the timetable, refill rounds, raising the gap limits,
// allowing preferences to be removed, and plain retries that repeat all of this. Then come the
// question to the user, a last moving with the full allowance and finally the restart. A jump
// request skips what remains and leads to the restart unless the unit has been placed.
Handling HandleDifficultUnit(Cycle& c, int k, int u, bool& placed) {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  // Snapshot 2 and marks 2 hold the timetable as it stood at the latest difficult unit, apart from
  // the best one in snapshot 0.
  generator::SaveTimetableSnapshot(2);
  // One above the limit keeps the unit from being handled again in this cycle: with a limit of 5
  // it arrives with 5 and leaves with 6, and the scan calls this function only on reaching exactly
  // 5. ReleaseDifficulty undoes the marking after a success.
  SetChainAttempts(u, run.attemptsLimit + 1);
  if (PlaceChangeOn()) {
    CopyUnplacedMarks(2);
    if (s.bestUnplaced == run.unplacedCount) CopyUnplacedMarks(1);
    DrawUnplacedCountLine(1, true);
  }
  c.listEnd = CompactPlacingOrder();
  c.out->unitInHand = u;
  SetRunCounter(kRetryCounter, 0);
  placed = false;
  for (;;) {
    // The passes, again with the limits one step higher while the raise
    // for the difficult unit goes on.
    GapRaise().counter = 0;
    while (Jump() == 0) {
      placed = false;
      if (files::RunInt32(RunInt::MoveTimetableSeconds) > 0) {
        if (MoveTimetable(c.listEnd, files::RunInt32(RunInt::MoveTimetableSeconds))) {
          CompactPlacingOrder();
          placed = true;
          RecordBestTimetable();
          break;
        }
        // A failed moving has still shifted units, so the difficult-unit snapshot is taken again
        // to match.
        generator::SaveTimetableSnapshot(2);
        if (PlaceChangeOn()) CopyUnplacedMarks(2);
      }
      // With a selection of classes neither the refill rounds nor the raise inside this loop is
      // used.
      if (run.selectedClassCells != 0) break;
      if (files::RunInt32(RunInt::RefillRounds) > 0 && RunRefillRounds(u, c.column) > 0) {
        placed = true;
        ReleaseDifficulty(u);
        CompactPlacingOrder();
        RecordBestTimetable();
      }
      if (placed || !GapRaiseOn()) break;
      const int raised = RaiseForDifficultUnit(k, u, c.secondPass);
      placed = raised > 0;
      // Above 0 the unit stands and below 0 the raise has given up; 0 sends the passes round once
      // more.
      if (raised != 0) break;
    }
    SettleDifficultUnitRaise(u, placed);
    if (!PlaceChangeOn()) return Handling::kGoOn;
    if (!placed && GapRaiseOn()) {
      placed = RetryWithGapRaise(k, u, c.secondPass) > 0;
      // When removals are reserved for difficult units, the allowance is opened for one more
      // raised retry and closed straight after, so that it does not reach other units.
      if (!placed && Allowance() == 0 && Word52() != 0 && files::RunInt8(RunByte::RemoveOnlyForDifficult) != 0) {
        Allowance() = Word52();
        placed = RetryWithGapRaise(k, u, c.secondPass) > 0;
        Allowance() = 0;
      }
    }
    if (placed && Jump() == 0) {
      SetRunCounter(kRetryCounter, 0);
      return Handling::kGoOn;
    }
    // Retry.
    if (s.counters[kRetryCounter] < files::RunInt32(RunInt::RetryCount) && Jump() == 0) {
      SetRunCounter(kRetryCounter, s.counters[kRetryCounter] + 1);
      DrawPhaseName(kStrPhasePlaceChange);
      DrawUnitLine(u);
      if (ChainAttempt(k, u, false, PlaceWithSearch, c.secondPass)) {
        ReleaseDifficulty(u);
        RecordBestTimetable();
        placed = true;
        SetRunCounter(kRetryCounter, 0);
        return Handling::kGoOn;
      }
      continue;
    }
    break;
  }
  SetRunCounter(kRetryCounter, 0);
  // An unattended run never asks; it goes on as if the user had chosen to continue.
  if (files::RunInt8(RunByte::StopOnDifficult) != 0 && Jump() == 0 && !s.unattended &&
      units::AskConfirmUnit(u, units::kStrUnitNotPlaced) != units::kAnswerContinue) {
    run.currentUnit = u;
    return Handling::kReturn;
  }
  if (!placed && Jump() == 0 && files::RunInt32(RunInt::MoveSeconds) > 0) {
    Allowance() = Word52();
    if (GapRaiseOn()) {
      placed = MoveWithFullRaise(c.listEnd, files::RunInt32(RunInt::MoveSeconds)) > 0;
    } else if (MoveTimetable(c.listEnd, files::RunInt32(RunInt::MoveSeconds))) {
      placed = true;
      CompactPlacingOrder();
      RecordBestTimetable();
    }
    Allowance() = 0;
  }
  if (placed) return Handling::kGoOn;
  // Without a jump request a restart needs a non-zero number of restart units and both
  // difficult-unit counts above DifficultLimit. With a limit of 3, counts of 5 and 3 still let the
  // scan go on with the unit left unplaced.
  if (Jump() == 0 && (files::RunInt32(RunInt::RestartUnits) == 0 ||
                      run.difficultCount <= files::RunInt8(RunByte::DifficultLimit) ||
                      CountDifficultUnitsAboveElementLimit() <= files::RunInt8(RunByte::DifficultLimit))) {
    return Handling::kGoOn;
  }
  Restart(c, u);
  return Handling::kRestart;
}

}  // namespace

// Scopes may nest: the outermost one builds the chain watch and forgets the earlier copy of the
// marks, and inner ones share both. Each scope must end in its turn, because the count of living
// scopes decides whether the watch is used.
SearchRecordScope::SearchRecordScope() {
  RecordMemory& m = Memory();
  if (m.searches++ > 0) return;
  m.chains.emplace();
  m.copied = false;
}

SearchRecordScope::~SearchRecordScope() { --Memory().searches; }

int PlaceWithSearch(int lead, int mode) {
  if (PlaceOneUnit(lead, kRetries, kWithShift) > 0) return 1;
  return PlaceUnitFallback(lead, mode);
}

void ComputeCurrentGapScore() {
  PlaceChange().currentPacked = generator::TotalTeacherGapsByType(0);
  PlaceChange().currentTotal = model::Working().placement.gapScoreboard.byTypeTotal;
}

// One bit is enough in the low four of either preference word or in the low three of the teacher
// word; higher bits are masked off and do not count.
bool PreferenceRelaxationOn() {
  return (model::Condition(model::kWordQuestionMarksRemovable) & kRelaxationBits) != 0 ||
         (model::Condition(model::kWordBangMarksRemovable) & kRelaxationBits) != 0 ||
         (model::Condition(model::kWordTeacherConditionsOff) & kConditionsOffBits) != 0;
}

void ReleaseDifficulty(int unit) { ClearDifficultMarksOfChain(unit, Run().attemptsLimit); }

// Tries the chain's leading unit and, while that brings nothing, the following members one after
// another. The walk ends at a unit outside a chain, at one that does not lead itself, on coming
// back to the first unit or after kMaxChainUnits steps. The placer's result is ignored: success is
// what CompactPlacedUnits reports for position, so placing another unit alone does not count.
bool ChainAttempt(int position, int unit, bool randomCellFirst, int (*placer)(int lead, int mode), int mode) {
  int m = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    ResetStepCounters(1);
    const int lead = model::LeadingUnitOfChain(m);
    Run().currentUnit = lead;
    // A random cell that works out saves the step snapshot here; if it fails, or is not wanted,
    // the placer takes over.
    if (randomCellFirst && PlaceAtRandomCell(lead, kNoExcludedCell, kPushAsideLevel, 0) >= 0) {
      SaveStepSnapshot();
    } else {
      placer(lead, mode);
    }
    if (CompactPlacedUnits(position) != 0) return true;
    if (!(model::UnitRunFlagsInWorkingTimetable(m) & kChainMember) || lead != m) return false;
    const int next = model::NextUnitInChainUnchecked(m);
    if (next == unit || !model::IsValidUnit(next)) return false;
    m = next;
  }
  return false;
}

// Compares first the unplaced units, then the packed gap score, then the total, where lower is
// better. An equal timetable replaces the best one: against 3 units, score 40 and total 12, the
// same values are recorded again but a total of 13 is not. Returns the best unplaced count, which
// callers test for being below 1.
int RecordBestTimetable(bool* recorded) {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  if (recorded) *recorded = false;
  DrawUnplacedCountLine(0, false);
  if (PlaceChangeOn()) {
    if (run.unplacedCount > s.bestUnplaced) return s.bestUnplaced;
    ComputeCurrentGapScore();
    // This reports that the gap score was computed, not that the timetable was kept: it is set
    // before the comparison, so that the caller need not compute the score again.
    if (recorded) *recorded = true;
    if (run.unplacedCount == s.bestUnplaced &&
        (s.bestPacked < s.currentPacked || (s.bestPacked == s.currentPacked && s.bestTotal < s.currentTotal))) {
      return s.bestUnplaced;
    }
    // A timetable caught in the middle of a chain's move is no result.
    if (ChainBroken()) return s.bestUnplaced;
    ComputeTeacherGapLimits();
    s.bestUnplaced = run.unplacedCount;
    generator::SaveTimetableSnapshot(0);
    CopyBestMarks();
    run.timers[1] = services::RunClockNow();
    if (run.attemptsLimit < kUnlimitedAttempts) DrawMinimumUnplacedLine();
    s.bestPacked = s.currentPacked;
    s.bestTotal = s.currentTotal;
    // Refill and reduction runs only note the present count, without comparing it or saving a
    // snapshot.
    NoteNewBestForWriting();
  } else if (RefillOn() || ReductionOn()) {
    ComputeCurrentGapScore();
    if (recorded) *recorded = true;
    s.bestUnplaced = run.unplacedCount;
  }
  return s.bestUnplaced;
}

// Alternates two phases until the time is up or a jump is requested: placed units are shifted
// through the change search, then the pending ones up to limitPosition are tried in the room this
// made. Returns 1 when a unit was placed or none is left to place, else 0. The changes made on the
// way stay in the timetable, even on 0.
int MoveTimetable(int limitPosition, int seconds) {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  s.movingPhase = true;
  ComputeCurrentGapScore();
  DrawMoveProgress(0, seconds);
  int result = 0;
  MovingClock clock;
  clock.seconds = seconds;
  if (RecordBestTimetable() < 1) {
    result = 1;
  } else {
    while (result == 0 && !clock.Over()) {
      DrawPhaseName(kStrPhaseMoving);
      bool ended = false;
      for (int p = MovableRangeStart(); p < run.firstPending && !ended; ++p) {
        if (clock.Over()) {
          ended = true;
          break;
        }
        if (!clock.Tick()) {
          result = 1;
          ended = true;
          break;
        }
        const int unit = UnitAt(p);
        if (!IsPlaced(unit)) continue;
        run.searchTargetCell = model::kNoCell;
        ResetStepCounters(1);
        run.placingPhase = kMovingPlaceVariant;
        StartChangeSearch(unit, model::kNoCell);
      }
      if (ended) break;
      DrawPhaseName(kStrPhasePlaceChange);
      run.placingPhase = 1;
      for (int p = run.firstPending; p < limitPosition && p <= Units() && Jump() == 0; ++p) {
        PollOrStop();
        const int unit = UnitAt(p);
        if (IsPlaced(unit)) continue;
        if (clock.Over()) {
          ended = true;
          break;
        }
        if (!clock.Tick()) {
          result = 1;
          ended = true;
          break;
        }
        DrawUnitLine(unit);
        if (!UnitElementsMayTakeCell(unit)) continue;
        if (!ChainAttempt(p, unit, false, PlaceDirectly, 0)) continue;
        // The success ends the outer loop after this round; the remaining pending units still get
        // their try, unless nothing is unplaced or no difficult unit is left.
        result = 1;
        ReleaseDifficulty(unit);
        if (RecordBestTimetable() < 1 || run.difficultCount < 1) {
          ended = true;
          break;
        }
      }
      if (ended) break;
    }
  }
  // The loops can be left while the shifting variant is still set, so phase, panel and flag are
  // put back here for every way out.
  run.placingPhase = 1;
  ClearMoveProgress();
  DrawPhaseName(kStrPhasePlaceChange);
  s.movingPhase = false;
  return result;
}

// Uses retries alone when a mode is set and preferences may be removed; otherwise the change
// search comes first. A unit with no cell left for its elements skips that search and gets
// PlaceWithRetries.
int PlaceUnitFallback(int unit, int mode) {
  generator::RunState& run = Run();
  const int level = RefillOn() ? 0 : 1;
  run.placingLevel = level;
  int result = 0;
  if (mode != 0 && Allowance() > 0) {
    result = PlaceOneUnit(unit, kRetries, kWithShift);
  } else {
    if (UnitElementsMayTakeCell(unit)) {
      // Modes 0 and 1 are adapted to the unit's failures. With a limit of 50, no failure gives 2,
      // 3 failures give 1, and 50 leave the mode as it came; with a limit of 101 or more, 3
      // failures give 2 as well. A mode still 0 also drops the direct try after a failed change
      // search.
      if (mode < 2) {
        const int a = Attempts(unit);
        if (a == 0) {
          mode = 2;
        } else if (a < run.attemptsLimit) {
          mode = run.attemptsLimit < 101 ? 1 : 2;
        }
      }
      result = ChangeSearchOfUnit(unit, mode, 0);
      if (result < 1 && mode != 0) result = PlaceOneUnit(unit, kRetries, 0);
    } else {
      result = PlaceWithRetries(unit, 1);
      if (result > 0) SaveStepSnapshot();
    }
  }
  run.placingLevel = level;
  return result;
}

// Differs from PlaceUnitFallback in its fixed mode, 0 with a class selection and 1 without, and in
// always making the direct try after a failed change search. A class selection also keeps it on
// this way when preferences may be removed.
int PlaceListedUnitFallback(int unit) {
  generator::RunState& run = Run();
  const int level = RefillOn() ? 0 : 1;
  run.placingLevel = level;
  int result = 0;
  const bool selection = run.selectedClassCells != 0;
  if (selection || Allowance() < 1) {
    if (UnitElementsMayTakeCell(unit)) {
      result = ChangeSearchOfUnit(unit, selection ? 0 : 1, 0);
      if (result < 1) result = PlaceOneUnit(unit, kRetries, 0);
    } else {
      result = PlaceWithRetries(unit, 1);
      if (result > 0) SaveStepSnapshot();
    }
  } else {
    result = PlaceOneUnit(unit, kRetries, kWithShift);
  }
  run.placingLevel = level;
  return result;
}

int ElementHasFreeCell(int kind, int element) {
  const int cells = model::Working().cellsPerWeek;
  auto freeIn = [&](int row) {
    for (int cell = 0; cell < cells; ++cell) {
      if (model::GetCellOccupant(kind, row, cell, 0) == 0) return true;
    }
    return false;
  };
  // A room counts as free if any room of its ring has an empty cell, or a cell whose excess is
  // below a capacity above 0: with capacity 2, an excess of 1 will do. The step limit ends the
  // walk even if the ring never comes back to its first room.
  if (kind == kRoomKind) {
    int room = element;
    for (int step = 0, rooms = model::ElementCountOfKind(kRoomKind); step < rooms; ++step) {
      if (freeIn(room)) return 1;
      const int capacity = model::GetRoomMaxClasses(room);
      if (capacity > 0) {
        for (int cell = 0; cell < cells; ++cell) {
          if (model::GetRoomExcessAtCell(room, cell) < capacity) return 1;
        }
      }
      room = NextRoomOfRing(room);
      if (room == element || room <= 0) break;
    }
    return 0;
  }
  // A multiple group has several consecutive rows, and one free cell in any of them is enough.
  if (kind == kGroupKind && model::IsMultipleGroup(element) > 0) {
    const model::BaseTables& b = model::Working().base;
    const int first = element < static_cast<int>(b.multipleGroupRowStart.size()) ? b.multipleGroupRowStart[element] : 0;
    for (int r = 0; r < TableByte(b.multipleGroupRowCount, element, 0); ++r) {
      if (freeIn(first + r)) return 1;
    }
  }
  return freeIn(element) ? 1 : 0;
}

// Bit 1 stands for a teacher without a free cell, bit 2 for a room or group, so 3 means both.
// Entries without a room or teacher add nothing.
int UnitElementsWithoutFreeCell(int unit) {
  int bits = 0;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    const int room = model::EntryRoom(e);
    if (room > 0 && !ElementHasFreeCell(kRoomKind, room)) bits |= 2;
    const int teacher = model::EntryTeacher(e);
    if (teacher > 0 && !ElementHasFreeCell(kTeacherKind, teacher)) bits |= 1;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int group) {
      if (!ElementHasFreeCell(kGroupKind, group & 0xFF)) bits |= 2;
    });
  });
  return bits;
}

// A full teacher can be got round while preferences may be removed or conditions relaxed; a full
// room or group cannot, so 2 and 3 always give false.
bool UnitElementsMayTakeCell(int unit) {
  const int b = UnitElementsWithoutFreeCell(unit);
  return b == 0 || (b == 1 && (Allowance() > 0 || PreferenceRelaxationOn()));
}

int PonerCambiarSearch(int unplaced, int firstPending, int column, std::vector<std::uint8_t>& scratch,
                       SearchResult& out) {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  const SearchRecordScope scope;
  Cycle c;
  c.unplaced = unplaced;
  c.lowerBoundAtEntry = firstPending;
  c.column = column;
  c.restartReference = unplaced;
  c.scratch = &scratch;
  c.out = &out;
  for (;;) {
    // A new cycle.
    ClearUnplacedMarksOfValidUnits();
    // The jump request is tested before it is cleared two lines on, so a cycle begun by a jump is
    // counted too.
    if (files::RunInt32(RunInt::RestartUnits) != 0 || RefillOn() || ReductionOn() || Jump() != 0) {
      SetRunCounter(kStartCounter, s.counters[kStartCounter] + 1);
    }
    Jump() = 0;
    // Clearing the attempts gives each unit its full number of tries again, and the first pass
    // begins anew.
    std::fill(run.attempts.begin(), run.attempts.end(), 0);
    run.unplacedCount = c.unplaced;
    run.difficultCount = 0;
    out.unitInHand = 0;
    run.difficultLineShown = false;
    model::MarkDataModified();
    c.secondPass = 0;
    run.fillGroup = kNoGroup;
    run.unplacedAtLastChoice = c.unplaced + kSeedWeightBound;
    DrawUnplacedCountLine(0, false);
    c.placedSinceLowering = 0;
    bool restartCycle = false;
    while (!restartCycle) {
      // The top of a pass.
      if (RecordBestTimetable() < 1) return s.bestUnplaced;
      PollOrStop();
      const int every = files::RunInt8(RunByte::LowerGapsEvery);
      if (PlaceChangeOn() && run.selectedClassCells == 0 && files::RunInt32(RunInt::LowerGapsSeconds) > 0 && every != 0 &&
          c.placedSinceLowering >= every) {
        TimedGapPhase();
        c.placedSinceLowering = 0;
      }
      if (run.firstPending > Units()) {
        s.bestUnplaced = 0;
        return 0;
      }
      bool newPass = false;
      for (int k = run.firstPending; k <= Units() && !newPass && !restartCycle; ++k) {
        if (CompactPlacedUnits(k) != 0) continue;
        // Before a unit's first try, the choice of which unit stands at position k is made afresh.
        // That can itself change the timetable, so the result is recorded and the position read
        // again before going on.
        if (PlaceChangeOn() && Attempts(model::LeadingUnitOfChain(UnitAt(k))) == 0 && c.secondPass == 0) {
          PickNextUnitToPlace(k, model::LeadingUnitOfChain(UnitAt(k)));
          if (RecordBestTimetable() < 1) return s.bestUnplaced;
          if (IsPlaced(UnitAt(k))) continue;
        }
        const int u = UnitAt(k);
        DrawStep(column);
        DrawElapsedTime(kTimeLine, 0, 0);
        WriteRequestedResultFiles();
        DrawUnitLine(u);
        // Removing preferences is held back in refill runs, and in a limited first pass while the
        // unit is below its limit and removals are reserved for difficult units.
        const bool withoutRemoval =
            RefillOn() || (c.secondPass == 0 && run.attemptsLimit != kUnlimitedAttempts &&
                           files::RunInt8(RunByte::RemoveOnlyForDifficult) != 0 && Attempts(u) < run.attemptsLimit);
        Allowance() = withoutRemoval ? 0 : Word52();
        SwitchToLastClasses();
        bool placed = SearchAttempt(k, u, c.secondPass);
        if (!placed) k = PullChainBehind(k);
        // In the second pass or with unlimited attempts no failures are counted, so no unit
        // becomes difficult; a raise of the gap limits is the one extra means.
        if (c.secondPass != 0 || run.attemptsLimit == kUnlimitedAttempts) {
          if (!placed && GapRaiseOn()) placed = RetryWithGapRaise(k, u, c.secondPass) > 0;
        } else if (placed) {
          ReleaseDifficulty(u);
        } else if (Attempts(u) < run.attemptsLimit) {
          SetChainAttempts(u, Attempts(u) + 1);
          // With a limit of 3, the third failure brings the unit here.
          if (Attempts(u) == run.attemptsLimit) {
            const Handling h = HandleDifficultUnit(c, k, u, placed);
            if (h == Handling::kReturn) return s.bestUnplaced;
            if (h == Handling::kRestart) {
              restartCycle = true;
              break;
            }
          }
        }
        // After the step.
        out.unitInHand = 0;
        // When the scan ends on a failure, the whole list is given a timed moving before the pass
        // is called fruitless.
        if (PlaceChangeOn() && !placed && k >= Units() && run.unplacedCount > 0 &&
            files::RunInt32(RunInt::MoveTimetableSeconds) > 0) {
          if (MoveTimetable(Units() + 1, files::RunInt32(RunInt::MoveTimetableSeconds))) {
            CompactPlacingOrder();
            placed = true;
          } else if (GapRaiseOn()) {
            placed = MoveCompletePassWithRaise(Units(), files::RunInt32(RunInt::MoveTimetableSeconds)) > 0;
          }
        }
        // A success may have opened cells for units passed over earlier, so the scan starts again
        // from the first pending position. A reduction run stops at its first success.
        if (placed) {
          ++c.placedSinceLowering;
          run.currentUnit = 0;
          if (ReductionOn()) {
            s.bestUnplaced = run.unplacedCount;
            return s.bestUnplaced;
          }
          newPass = true;
        }
      }
      if (restartCycle || newPass) continue;
      // The scan passed the last unit.
      run.difficultLineShown = false;
      if (PlaceChangeOn()) ClearPanelArea(kCountLine, kDifficultColumn, kDifficultWidth);
      // After a complete scan without a success the search turns to its second pass, which lasts
      // until a restart begins a new cycle. Refill and reduction runs end here instead.
      c.secondPass = kSecondPassOn;
      if (RefillOn() || ReductionOn()) return s.bestUnplaced;
    }
  }
}

}  // namespace runs
