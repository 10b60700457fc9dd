/*
 * Loosens the teachers' gap limits step by step so that units which found no place can be placed,
 * then tightens them again while moving classes to bring the gaps down. A use starts with Begin,
 * which keeps the limits and a snapshot; StepRaise then raises, and an attempt follows. Failure
 * goes back through Undo, success through RebuildAfterGapRaise and LowerGapsAfterRaise. The shared
 * GapRaise() state links these steps, its counter being 0 when no raise is in force. In totals
 * mode the number of teachers allowed over their maximum is raised in place of the single maxima.
 */
#include "runs/gap_raise.h"

#include <algorithm>

#include "files/run_parameter_block.h"
#include "generator/generator.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/os.h"
#include "runs/change_search.h"
#include "runs/panel_items.h"
#include "runs/panel_lines.h"
#include "runs/panel_surface.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_change_state.h"
#include "runs/placing_order_moves.h"
#include "runs/run_controls.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "runs/run_shorthands.h"
#include "runs/timetable_changed.h"
#include "runs/unit_marking.h"
#include "services/random.h"

namespace runs {
namespace {

using files::RunByte;
using files::RunInt;

constexpr int kTakesPartInRun = 0x80;  // UnitRunFlags

bool Totals() { return (GapRaise().mode & kRaiseTotals) != 0; }
int Steps() { return files::RunInt8(RunByte::GapRaiseSteps); }
int LoweringSeconds() { return files::RunInt32(RunInt::GapLoweringMoveSeconds); }

// The maxima in force; raising and lowering work on this table while Kept holds the values to
// return to.
std::uint8_t& Maximum(int t) { return Base().teacherWeekGapLimit[1][static_cast<std::size_t>(t)]; }
// During a refill the kept maxima are the ones loaded with the working timetable.
std::uint8_t& Kept(int t) {
  return RefillPhase() ? Base().teacherWeekGapLimit[0][static_cast<std::size_t>(t)] : GapRaise().kept[static_cast<std::size_t>(t)];
}

// Resizing leaves entries already there untouched and only gives new ones their defaults, so it
// can be called at each entry point without losing kept values.
void SizeTables() {
  GapRaiseState& r = GapRaise();
  const std::size_t n = static_cast<std::size_t>(std::max(TeacherCount(), 1));
  r.kept.resize(n, kNoMaximumGaps);
  r.raisable.resize(n, 1);
  r.gaveUp.resize(n, 0);
}

// Each teacher's classes: its entries over the valid units that stand in a
// cell or take part in the run, at most 252.
std::vector<int> TeacherClasses() {
  std::vector<int> classes(static_cast<std::size_t>(std::max(TeacherCount(), 1)), 0);
  for (int u = 1; u <= model::Working().units; ++u) {
    // An unplaced unit counts only if the run may place it; a placed one counts in any case.
    if (model::UnitCellInWorkingTimetable(u) == model::kNoCell &&
        (model::UnitRunFlagsInWorkingTimetable(u) & kTakesPartInRun) == 0) {
      continue;
    }
    model::ForEachUnitEntry(u, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      const int t = model::EntryTeacher(e);
      // Entries are counted, not units: a unit with two entries for one teacher adds 2.
      if (t > 0 && static_cast<std::size_t>(t) < classes.size()) classes[static_cast<std::size_t>(t)] += 1;
    });
  }
  for (int& c : classes) c = std::min(c, kNoMaximumGaps);
  return classes;
}

void CopyMaximaToKept() {
  // Teacher numbers start at 1 and TeacherCount() is the bound past the last one, as in the other
  // loops here.
  for (int t = 1; t < TeacherCount(); ++t) Kept(t) = Maximum(t);
}

void CopyKeptToMaxima() {
  for (int t = 1; t < TeacherCount(); ++t) Maximum(t) = Kept(t);
}

void DrawOneMoreGap() { DrawPanelItem(kItemOneMoreGap, kStyleNormal); }

// The first step of a use: the reference count, the timetable before the
// raise, the raisable teachers and the kept values.
void Begin(bool compact) {
  GapRaiseState& r = GapRaise();
  SizeTables();
  if (compact) CompactPlacingOrder();
  // This count is what End later compares with to tell whether the raise placed anything.
  r.reference = Run().unplacedCount;
  // Undo restores from this same slot, so it must not be overwritten while a raise is in force.
  generator::SaveTimetableSnapshot(Depth() + 5);
  // Also loads the mode that Totals() reads, so it has to come before the branch below.
  MarkRaisableTeachers();
  if (Totals()) {
    // Teachers already over their maximum are allowed for from the start, so the raise adds to the
    // present state: with 2 over, step 1 allows 3.
    r.keptOneMoreGap = CountTeachersOverMaxGaps();
    Run().weakEssentialBudget = r.keptOneMoreGap;
  } else {
    CopyMaximaToKept();
  }
}

// Raise step: to the counter given (one more by default).
void StepRaise(int counter) {
  GapRaiseState& r = GapRaise();
  r.counter = counter;
  if (Totals()) {
    Run().weakEssentialBudget = r.keptOneMoreGap + r.counter;
    DrawOneMoreGap();
  } else {
    // Going back to the kept values first keeps the steps from piling up: outside a refill, a kept
    // maximum of 2 becomes 3 at step 1 and 4 at step 2, not 5.
    CopyKeptToMaxima();
    RaiseTeacherGapLimits(r.counter);
  }
  DrawMaxGapsLine();
  ComputeTeacherGapLimits();
}

// The limits before the raise, and the timetable before it.
void Undo() {
  GapRaiseState& r = GapRaise();
  if (Totals()) {
    Run().weakEssentialBudget = r.keptOneMoreGap;
    DrawOneMoreGap();
  } else {
    CopyKeptToMaxima();
  }
  ComputeTeacherGapLimits();
  generator::RestoreTimetableSnapshot(Depth() + 5);
  // The step snapshot is renewed so that it matches the restored timetable.
  SaveStepSnapshot();
  r.counter = 0;
  DrawMaxGapsLine();
}

// The end of a use: back when the raise placed nothing, else the lowering.
void End() {
  GapRaiseState& r = GapRaise();
  if (r.counter == 0) return;
  // An unchanged number of unplaced units means the raise gained nothing, so limits and timetable
  // both go back.
  if (Run().unplacedCount == r.reference) {
    Undo();
  } else {
    RebuildAfterGapRaise(Run().currentUnit);
    LowerGapsAfterRaise();
  }
  r.counter = 0;
  DrawMaxGapsLine();
}

// In totals mode only the number of teachers over their maximum matters. Otherwise each teacher
// must keep to the maximum, except those given up in an earlier lowering step.
bool Within() {
  if (Totals()) return Run().weakEssentialBudget >= CountTeachersOverMaxGaps();
  const GapRaiseState& r = GapRaise();
  for (int t = 1; t < TeacherCount(); ++t) {
    if (!r.gaveUp[static_cast<std::size_t>(t)] && Gaps(t) > Maximum(t)) return false;
  }
  return true;
}

// The next teacher after i, cyclically, with a maximum below its gaps.
int NextTeacherOverMaximum(int i) {
  const int teachers = TeacherCount();
  for (int step = 1; step < teachers; ++step) {
    // With teachers 1 to 4 and i at 3 the order is 4, 1, 2, 3: the teacher worked last is looked
    // at last, but is taken again if no other is over.
    const int t = 1 + (i - 1 + step) % (teachers - 1);
    if (Maximum(t) < kNoMaximumGaps && Maximum(t) < Gaps(t)) return t;
  }
  return -1;
}

// One sweep of the gap change search over the placed units of the movable
// range, the worked teacher set; ends early when the seconds since t pass.
void MovingSweep(std::uint32_t t) {
  const model::WordTable& order = Base().unitPlacementOrder;
  for (int p = MovableRangeStart(); p < Run().firstPending && p < static_cast<int>(order.size()); ++p) {
    const int unit = order[static_cast<std::size_t>(p)];
    if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
    const int result = StartGapChangeSearch(unit, model::kNoCell);
    // A result of 0 counts only if the search left the timetable changed.
    if (!(result > 0 || (result == 0 && TimetableChangedBySearch()))) continue;
    SaveStepSnapshot();
    const std::uint32_t elapsed = platform::TickCount() - t;
    // The clock and the jump request are looked at after a counted move, once its snapshot is
    // saved, so stopping here keeps the move.
    if (elapsed > static_cast<std::uint32_t>(LoweringSeconds()) * 1000u || Controls().jumpRequest != 0) return;
    DrawPanelNumber(elapsed / 1000u, kSecondsLine, kSecondsColumn);
  }
}

}  // namespace

GapRaiseState& GapRaise() {
  static GapRaiseState state;
  return state;
}

// Needs the place-change switch, at least one raise step and a gap mode other than 0.
bool GapRaiseOn() { return Run().phases[kPlaceChangeSwitch] != 0 && Steps() > 0 && Run().gapMode != 0; }

// Adds the step to each teacher's maximum, capped so that classes plus gaps stay within the
// teacher's own limit plus the configured excess. Where the new value goes depends on the counter,
// so callers set that before the call.
int RaiseTeacherGapLimits(int step) {
  GapRaiseState& r = GapRaise();
  SizeTables();
  const std::vector<int> classes = TeacherClasses();
  const int excess = model::Condition(model::kWordClassesPlusGapsExcess);
  int changed = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    // The teacher's own maximum of classes plus gaps: the working copy of
    // that byte holds the take-part state while the refill runs.
    int most = model::GetTeacherField165(t);
    if (most <= 1) continue;
    // In a refill the loaded values are the base, otherwise the maxima in force.
    const int base = RefillPhase() ? Kept(t) : Maximum(t);
    int raised = std::clamp(base + step, 0, kNoMaximumGaps);
    most += excess;
    const int c = classes[static_cast<std::size_t>(t)];
    // With a limit of 8, 6 classes and a raised maximum of 3, the sum of 9 is too high and the
    // maximum becomes 2. It becomes 0 when the classes alone fill the limit, so a raise can also
    // end below its base.
    if (c + raised > most) raised = c >= most ? 0 : most - c;
    raised = std::min(raised, kNoMaximumGaps);
    if (raised == base) continue;
    if (RefillPhase()) {
      Kept(t) = static_cast<std::uint8_t>(raised);
    } else if (r.counter == 0) {
      // With no raise in force the change is lasting, so the kept value follows; during a raise
      // only the maximum changes, and only for raisable teachers.
      Maximum(t) = Kept(t) = static_cast<std::uint8_t>(raised);
    } else if (r.raisable[static_cast<std::size_t>(t)]) {
      Maximum(t) = static_cast<std::uint8_t>(raised);
    }
    changed = 1;
  }
  ComputeTeacherGapLimits();
  return changed;
}

void MarkRaisableTeachers() {
  GapRaiseState& r = GapRaise();
  SizeTables();
  r.mode = files::RunInt8(RunByte::GapLimitMode);
  std::fill(r.raisable.begin(), r.raisable.end(), 1);
  const int current = Run().currentUnit;
  // Without a valid current unit there is nothing to relate teachers to, so all stay raisable.
  if ((r.mode & kRaiseAll) || !model::IsValidUnit(current)) return;
  std::fill(r.raisable.begin(), r.raisable.end(), 0);
  std::vector<std::uint8_t> groups(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)) + 1, 0);
  std::vector<std::uint8_t> rooms(static_cast<std::size_t>(model::ElementCountOfKind(model::kRooms)) + 1, 0);
  // A room stands for all its rooms: a multiple room's chain of larger
  // rooms, an ordinary room's ring of equivalent rooms.
  auto noted = [&](int room) { return static_cast<std::size_t>(room) < rooms.size() && rooms[static_cast<std::size_t>(room)]; };
  auto noteRoom = [&](int room) {
    ForEachRoomOfRoom(room, [&](int q) {
      if (static_cast<std::size_t>(q) < rooms.size()) rooms[static_cast<std::size_t>(q)] = 1;
    });
  };
  auto raisable = [&](int t) {
    if (t > 0 && static_cast<std::size_t>(t) < r.raisable.size()) r.raisable[static_cast<std::size_t>(t)] = 1;
  };
  // The unit's own teachers are raisable, and its rooms and groups are noted first because the
  // walk below compares the placed units with them.
  model::ForEachUnitEntry(current, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    if (model::EntryRoom(e) > 0) noteRoom(model::EntryRoom(e));
    raisable(model::EntryTeacher(e));
  });
  model::ForEachUnitGroup(current, [&](model::ConstWords, int g) {
    if (static_cast<std::size_t>(g & 0xFFF) < groups.size()) groups[static_cast<std::size_t>(g & 0xFFF)] = 1;
  });
  const model::WordTable& order = Base().unitPlacementOrder;
  for (int p = MovableRangeStart(); p < static_cast<int>(order.size()) && p <= model::Working().units; ++p) {
    const int u = order[static_cast<std::size_t>(p)];
    if (model::UnitCellInWorkingTimetable(u) == model::kNoCell) continue;
    bool shares = false;
    model::ForEachUnitGroup(u, [&](model::ConstWords, int g) {
      shares = shares || (static_cast<std::size_t>(g & 0xFFF) < groups.size() && groups[static_cast<std::size_t>(g & 0xFFF)]);
    });
    model::ForEachUnitEntry(u, [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
      ForEachRoomOfRoom(model::EntryRoom(e), [&](int q) { shares = shares || noted(q); });
    });
    // A placed unit sharing a group or room with the current one may stand in its way, so its
    // teachers may take more gaps too.
    if (!shares) continue;
    model::ForEachUnitEntry(u, [&](model::ConstWords e, const model::UnpackedUnitEntry&) { raisable(model::EntryTeacher(e)); });
  }
}

int RetryWithGapRaise(int position, int unit, int mode) {
  GapRaiseState& r = GapRaise();
  r.counter = 0;
  DrawMaxGapsLine();
  // The first round runs with the limits as they are, and each failure adds one step: with 3 steps
  // there are up to four rounds, at counters 0 to 3.
  while (Controls().jumpRequest == 0) {
    DrawPhaseName(kStrPhasePlaceChange);
    DrawUnitLine(unit);
    bool placed = ChainAttempt(position, unit, true, PlaceWithSearch, mode);
    if (placed) {
      ReleaseDifficulty(unit);
      RecordBestTimetable();
    } else if (files::RunInt32(RunInt::MoveTimetableSeconds) > 0 &&
               MoveTimetable(position + 1, files::RunInt32(RunInt::MoveTimetableSeconds))) {
      placed = true;
      CompactPlacingOrder();
      RecordBestTimetable();
    }
    if (placed) {
      if (r.counter > 0) {
        RebuildAfterGapRaise(unit);
        LowerGapsAfterRaise();
      }
      r.counter = 0;
      return 1;
    }
    if (r.counter >= Steps()) break;
    // Begin runs just once, before the first raise, since a later call would keep raised limits as
    // the ones to return to.
    if (r.counter == 0) Begin(false);
    StepRaise(r.counter + 1);
  }
  // Reached when the steps are used up or a jump is requested; a counter of 0 means nothing was
  // raised and nothing needs undoing.
  if (r.counter > 0) Undo();
  return 0;
}

int MoveWithFullRaise(int listEnd, int seconds) {
  Begin(false);
  StepRaise(Steps());
  const int moved = MoveTimetable(listEnd, seconds);
  if (moved) {
    CompactPlacingOrder();
    RecordBestTimetable();
  }
  // End goes by the number of unplaced units, not by the answer of the move.
  End();
  return moved;
}

int MoveCompletePassWithRaise(int units, int seconds) {
  GapRaiseState& r = GapRaise();
  r.counter = 0;
  while (r.counter < Steps() && Controls().jumpRequest == 0) {
    // There is no round at the normal limits here: the first move already runs one step up.
    if (r.counter == 0) Begin(true);
    StepRaise(r.counter + 1);
    if (MoveTimetable(units + 1, seconds)) {
      CompactPlacingOrder();
      RebuildAfterGapRaise(Run().currentUnit);
      LowerGapsAfterRaise();
      r.counter = 0;
      DrawMaxGapsLine();
      return 1;
    }
  }
  // Does nothing if a jump request kept the loop from raising at all.
  End();
  return 0;
}

// Makes one step per call, the counter carrying the raise from call to call. Gives 1 when the unit
// was placed, 0 when this step failed and -1 when the steps are used up. After 0 or 1 the raise is
// still in force, and SettleDifficultUnitRaise closes it.
int RaiseForDifficultUnit(int position, int unit, int mode) {
  GapRaiseState& r = GapRaise();
  if (r.counter >= Steps()) {
    End();
    return -1;
  }
  if (r.counter == 0) Begin(true);
  StepRaise(r.counter + 1);
  DrawPhaseName(kStrPhasePlaceChange);
  if (!ChainAttempt(position, unit, false, PlaceWithSearch, mode)) return 0;
  ReleaseDifficulty(unit);
  RecordBestTimetable();
  return 1;
}

void SettleDifficultUnitRaise(int unit, bool placed) {
  GapRaiseState& r = GapRaise();
  if (r.counter == 0) return;
  if (!placed) {
    End();
    return;
  }
  RebuildAfterGapRaise(unit);
  LowerGapsAfterRaise();
  r.counter = 0;
  DrawMaxGapsLine();
}

// Gives the start time of the lowering step to go on working at, or 0 when no lowering is left. A
// start handed back unchanged means the same step continues.
std::uint32_t LowerGapLimitsStep(std::uint32_t start) {
  GapRaiseState& r = GapRaise();
  SizeTables();
  if (LoweringSeconds() == 0 || Run().gapMode == 0 || r.counter < 0) {
    if (Totals()) {
      // With lowering switched off, the teachers now over their maximum become the allowance, so
      // the timetable can stay as it is.
      Run().weakEssentialBudget = CountTeachersOverMaxGaps();
      DrawOneMoreGap();
    } else {
      CopyKeptToMaxima();
    }
    DrawMaxGapsLine();
    ComputeTeacherGapLimits();
    return 0;
  }
  for (;;) {
    // Goes on only when the limits are met or the time of this step is spent.
    if (!Within() && platform::TickCount() - start < static_cast<std::uint32_t>(LoweringSeconds()) * 1000u) return start;
    if (PlaceChange().bestUnplaced >= Run().unplacedCount) generator::SaveTimetableSnapshot(0);
    if (Totals()) {
      if (r.counter == 0) return 0;
      --r.counter;
      Run().weakEssentialBudget = r.keptOneMoreGap + r.counter;
      DrawOneMoreGap();
    } else {
      for (int t = 1; t < TeacherCount(); ++t) {
        // Teachers still over when the time ran out are left out of later checks; otherwise each
        // following step would wait its full time for them.
        if (Maximum(t) < Gaps(t)) r.gaveUp[static_cast<std::size_t>(t)] = 1;
      }
      CopyKeptToMaxima();
      if (r.counter == 0) {
        DrawMaxGapsLine();
        ComputeTeacherGapLimits();
        return 0;
      }
      --r.counter;
      // At 0 the kept values copied above are already right, and outside a refill a call with that
      // counter could write over them.
      if (r.counter > 0) RaiseTeacherGapLimits(r.counter);
      DrawMaxGapsLine();
      ComputeTeacherGapLimits();
    }
    // The new step gets its own time, and the loop tests it at once, so steps already met are
    // passed without any moving.
    start = platform::TickCount();
  }
}

void LowerGapsAfterRaise() {
  generator::RunState& run = Run();
  PlaceChangeState& s = PlaceChange();
  // Steps the timetable already meets are passed here, so the moving phase starts only if some
  // teacher is really over.
  std::uint32_t t = LowerGapLimitsStep(platform::TickCount());
  if (t == 0 || Controls().jumpRequest != 0) return;
  DrawPhaseName(kStrPhaseMoving);
  generator::ResetGapMinima();
  generator::TotalTeacherGapsByType(2);
  s.movingPhase = true;
  DrawCurrentGapScore(false);
  // Each moving phase starts with no teacher given up.
  std::fill(GapRaise().gaveUp.begin(), GapRaise().gaveUp.end(), 0);
  run.placingPhase = kMovingVariant;
  SaveStepSnapshot();
  run.placingLevel = 1;
  run.repairedTeacher = -1;
  const int teachers = TeacherCount();
  // A random first teacher spreads the work; the result lies between 1 and the last teacher.
  int i = teachers > 1 ? 1 + services::RandomBelow(teachers - 1) : 1;
  while (t != 0 && Controls().jumpRequest == 0) {
    const int worked = teachers > 1 ? NextTeacherOverMaximum(i) : -1;
    if (worked > 0) i = worked;
    // With no teacher over, -1 is handed on and the sweep works without a teacher to repair.
    run.repairedTeacher = worked;
    run.repairFlag = worked > 0;
    MovingSweep(t);
    PollOrStop();
    generator::TotalTeacherGapsByType(2);
    DrawMovingGapScore();
    t = LowerGapLimitsStep(t);
  }
  // The engine's phase and repair fields are set for placing again, since the moving variant must
  // not reach later placements.
  run.placingPhase = 1;
  run.repairedTeacher = -1;
  run.repairFlag = false;
  ClearPanelNumberBox(kSecondsLine, kSecondsColumn);
  s.movingPhase = false;
  if (Totals()) {
    // The allowance ends at what was really reached, which may be more than the kept number if the
    // time ran out.
    run.weakEssentialBudget = CountTeachersOverMaxGaps();
    DrawOneMoreGap();
  }
  DrawPhaseName(kStrPhasePlaceChange);
}

}  // namespace runs
