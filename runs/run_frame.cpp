#include "runs/run_frame.h"

#include <algorithm>
#include <vector>

#include "generator/generator.h"
#include "generator/saved_entry_lists.h"
#include "model/model.h"
#include "model/working/chain_placement.h"
#include "model/records/condition_words.h"
#include "platform/message.h"
#include "platform/pump.h"
#include "runs/conditions_list.h"
#include "runs/run_controls.h"
#include "runs/run_finished.h"
#include "services/polling.h"
#include "services/shell_state.h"
#include "ui/conditions_list_window.h"
#include "runs/run_shorthands.h"
#include "runs/unplaced_marks.h"

namespace runs {
namespace {

constexpr int kKeptHeaderBits = 0xF800;
constexpr int kGapsBeyondClassesToPlace = 3;
constexpr int kCountedGaps = 1;
// The keys the poll handles for the conditions list window; every other
// input reaches the list, so that it scrolls and selects.
const std::vector<int> kConditionsListKeys = {platform::key::kEscape, platform::key::kF4, platform::key::kTab,
                                              platform::key::kF2};

bool IsSnapshotNumber(int k) { return k >= 0 && k < model::Working().snapshotCount; }

int Byte(const model::ByteTable& table, int index, int outside) {
  return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[index] : outside;
}

// The working copy of the teacher's maximum of classes plus gaps is 1: its
// gaps are not counted (the refill leaves teachers out this way too).
bool LeftOutOfGapCounting(int teacher) { return Byte(model::Working().base.teacherClassGapLimit, teacher, 1) == 1; }
int LoadedMaximumGaps(int teacher) { return Byte(model::Working().base.teacherWeekGapLimit[0], teacher, kNoMaximumGaps); }
int CurrentGaps(int teacher) { return Byte(model::Working().placement.teacherGapCount, teacher, 0); }

// The classes of the teacher now placed: the cells of its timetable row
// that hold a unit.
int PlacedCells(int teacher) {
  const int cells = model::Working().cellsPerWeek;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, teacher);
  int count = 0;
  for (int c = 0; c < cells; ++c) count += row[c] > 0 ? 1 : 0;
  return count;
}

// The teacher's classes that the working timetable counts besides its row,
// and the fewest gaps its classes leave it.
int ExtraOccupiedCells(int teacher) { return Byte(model::Working().base.teacherUnplacedOutCount, teacher, 0); }
int GapFloor(int teacher) { return Byte(model::Working().placement.teacherPendingGapExcess, teacher, 0); }

}  // namespace

int CurrentRunMode() { return generator::Run().runMode; }

void SetRunMode(int mode) {
  generator::RunState& run = generator::Run();
  if (mode > kRunIdle) {
    run.lastUnitShown = 0;
    run.searchDepthShown = -1;
    run.runMode = mode;
    run.keyStepCounter = 0;
    Controls() = RunControls{};
    run.timers.fill(services::RunClockNow());
    model::CurrentRunOptions().editorFlag = false;
    ui::SetConditionsListMode(0);
    services::SetRunActive(mode);
    platform::LetLongWorkInputThrough(services::ShellState().twoListWindow, kConditionsListKeys);
    if (mode >= kRunPlaceChange && mode <= kRunReducePreferences) ResetPreferenceListValues();
    return;
  }
  HideConditionsList();
  ClearConditionsList();
  // Drawn while the run's clock still knows the run's waits.
  if (run.runMode != kRunIdle && !services::RunWasStopped()) ShowRunFinished();
  services::SetRunActive(kRunIdle);
  run.lastUnitShown = 0;
  run.searchDepthShown = -1;
  run.runMode = kRunIdle;
}

void ResetPreferenceListValues() {
  for (model::ByteTable& table : model::Working().placement.preferenceListValues) {
    std::fill(table.begin(), table.end(), 0xFF);
  }
}

void LeaveEditorAndClearGapMode() {
  model::CurrentRunOptions().editorFlag = false;
  model::ClearGapModeIfDisabled();
}

bool PrepareRunTables() {
  generator::RunState& run = generator::Run();
  const int units = model::Working().units;
  run.firstPending = model::PlacementRunCounts().firstUnplaced;
  run.unplacedCount = model::PlacementRunCounts().unitsToPlace;
  run.attempts.assign(static_cast<std::size_t>(units + 1), 0);
  run.attemptsLimit = model::Condition(model::kWordDifficultUnitAttempts);
  run.gapMode = model::Condition(model::kWordTeacherGapLimitsRespect);
  run.weakEssentialBudget = model::Condition(model::kWordTeachersWithOneMoreGap);
  run.teacherGapCap.assign(static_cast<std::size_t>(std::max(TeacherCount(), 1)), kNoMaximumGaps);
  model::Working().placement.teacherGapLimitState.assign(static_cast<std::size_t>(std::max(TeacherCount(), 1)), 0);
  return true;
}

void FreeRunTables() {
  generator::RunState& run = generator::Run();
  run.attempts.clear();
  run.teacherGapCap.clear();
  run.unitResultMarks.clear();
}

RunTables::~RunTables() {
  FreeRunTables();
  model::FreeBaseTables(true);
  model::FreePlacementTables();
}

void ClearRunPhases() { generator::Run().phases.fill(0); }

void ResetStepCounters(int level) {
  generator::RunState& run = generator::Run();
  run.placingLevel = level;
  run.levelTwoBudgets = {1, 1};
  run.gapLimitTotal = 0;
  run.placingPhase = 1;
  if (run.phases[kRefillSwitch] != 0) {
    run.placingLevel = 0;
    run.placingPhase = 3;
  }
  if (run.gapMode == 0) return;
  generator::TotalTeacherGapsByType(kCountedGaps);
  model::WordTable& state = model::Working().placement.teacherGapLimitState;
  for (int t = 1; t < TeacherCount() && static_cast<std::size_t>(t) < state.size(); ++t) {
    if (run.weakEssentialBudget < 0) {
      state[t] = static_cast<std::int16_t>(CurrentGaps(t));
      run.gapLimitTotal += CurrentGaps(t);
      continue;
    }
    state[t] = 0;
    if (LeftOutOfGapCounting(t) || MaximumGaps(t) >= kNoMaximumGaps) continue;
    if (MaximumGaps(t) < CurrentGaps(t)) {
      state[t] = 1;
      ++run.gapLimitTotal;
    }
  }
}

void ComputeTeacherGapLimits() {
  generator::RunState& run = generator::Run();
  const int teachers = TeacherCount();
  run.teacherGapCap.assign(static_cast<std::size_t>(std::max(teachers, 1)), kNoMaximumGaps);
  if (run.gapMode == 0) return;
  generator::TotalTeacherGapsByType(kGapsBeyondClassesToPlace);
  for (int t = 1; t < teachers; ++t) {
    run.teacherGapCap[t] = static_cast<std::uint8_t>(LeftOutOfGapCounting(t) ? kNoMaximumGaps : GapFloor(t));
  }
  const int weakExtra = model::Condition(model::kWordWeakEssentialExtraGaps);
  const int weakTeachers = model::Condition(model::kWordWeakEssentialTeachers);
  for (int t = 1; t < teachers; ++t) {
    // The teacher's own maximum of classes plus gaps: the working copy of
    // that byte holds the take-part state while the refill runs.
    const int m = model::GetTeacherField165(t);
    if (m <= 1) continue;
    int c = MaximumGaps(t);
    if (run.phases[kRefillSwitch] != 0) {
      c = model::Condition(model::kWordTeacherGapLimitsRespect) != 0 ? LoadedMaximumGaps(t) : kNoMaximumGaps;
    }
    int e = m + model::Condition(model::kWordClassesPlusGapsExcess) - (ExtraOccupiedCells(t) + PlacedCells(t));
    e = std::max(e, GapFloor(t));
    if (c < e) {
      if (run.gapMode == 1 && weakExtra > 0 && weakTeachers > 0) {
        c += weakExtra;
      } else if (model::Condition(model::kWordTeachersWithOneMoreGap) > 0 || run.gapMode == 2) {
        c += 1;
      }
      c = std::min(c, e);
    }
    run.teacherGapCap[t] = static_cast<std::uint8_t>(std::clamp(std::max(c, static_cast<int>(run.teacherGapCap[t])), 0, 255));
  }
}

int CountTeachersOverMaxGaps() {
  generator::TotalTeacherGapsByType(kCountedGaps);
  int count = 0;
  for (int t = 1; t < TeacherCount(); ++t) {
    if (!LeftOutOfGapCounting(t) && MaximumGaps(t) < kNoMaximumGaps && MaximumGaps(t) < CurrentGaps(t)) ++count;
  }
  return count;
}

void CopyUnplacedMarks(std::uint8_t mask) {
  std::vector<std::uint8_t>& marks = generator::Run().unitResultMarks;
  if (marks.empty()) return;
  for (int unit = 1; unit <= model::UnitCount() && static_cast<std::size_t>(unit) < marks.size(); ++unit) {
    if (model::IsUnitInvalid(unit)) continue;
    if (HasUnplacedMark(unit)) {
      marks[unit] |= mask;
    } else {
      marks[unit] &= static_cast<std::uint8_t>(~mask);
    }
  }
}

void SaveStepSnapshot() { generator::SaveTimetableSnapshot(kStepSnapshot); }
void RestoreStepSnapshot() { generator::RestoreTimetableSnapshot(kStepSnapshot); }

int EncodePlacementWord(int cell) {
  if (cell == model::kNoCell) return model::kNoCell;
  const int periods = model::PeriodsPerDay();
  return cell / periods * 256 + cell % periods;
}

namespace {

// The cells (indexed from 1) with every member of a chain they break
// unplaced: what a run may write into the units.
std::vector<std::uint8_t> CellsWithChainsWhole(const std::uint8_t* cells) {
  std::vector<std::uint8_t> whole(cells, cells + model::UnitCount() + 1);
  for (int broken = model::FirstBrokenChain(whole.data()); broken != 0; broken = model::FirstBrokenChain(whole.data())) {
    whole[static_cast<std::size_t>(broken)] = model::kNoCell;
    for (int m = model::NextChainMember(broken, broken); m != 0; m = model::NextChainMember(broken, m)) {
      whole[static_cast<std::size_t>(m)] = model::kNoCell;
    }
  }
  return whole;
}

}  // namespace

void FinishRunWritePlacements(const std::uint8_t* cells, int k) {
  if (IsSnapshotNumber(k)) {
    // Built for the editor, the kept entries come back instead.
    if (generator::KeepsEntryLists()) {
      generator::RestoreEntryLists();
    } else {
      generator::RestoreTimetableSnapshot(k);
    }
  }
  // No run writes a chain apart into the units: such a chain goes in unplaced.
  const std::vector<std::uint8_t> whole = CellsWithChainsWhole(cells);
  const int units = model::UnitCount();
  bool changed = false;
  for (int unit = 1; unit <= units; ++unit) {
    const model::Words header = model::UnitEntryListAt(unit);
    const int word = model::WordAt(header, 0);
    if ((word & model::kUnitInvalidBit) != 0) continue;
    const int written = (word & kKeptHeaderBits) | EncodePlacementWord(whole[static_cast<std::size_t>(unit)]);
    changed = changed || written != word;
    model::SetWordAt(header, 0, written);
  }
  // A changed timetable opens an undo step of its own at the next change or
  // undo, so that the step taken before the run keeps what it started from
  // (whether the data count as saved is the run's to say).
  if (changed) model::Model().modifiedFlags |= model::kModifiedNewUndoSlot;
}

void SetPendingMove(int unit, int cell) {
  generator::Run().pendingUnit = unit;
  generator::Run().pendingCell = cell;
}

void ClearPendingMove() { SetPendingMove(0, model::kNoCell); }

void CompletePendingMove() {
  generator::RunState& run = generator::Run();
  if (run.pendingUnit > 0) {
    RestoreStepSnapshot();
    if (model::UnitCellInWorkingTimetable(run.pendingUnit) == model::kNoCell && run.pendingCell != model::kNoCell) {
      generator::PlaceUnit(run.pendingUnit, run.pendingCell);
    }
    SaveStepSnapshot();
  }
  ClearPendingMove();
}

}  // namespace runs
