// "Poner/Cambiar" (command 1128, Ctrl+P): one or a series of timetables,
// each made by one run of the search around its set-up and its end.
#include "runs/place_change_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "files/run_parameter_block.h"
#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/records/table_registry.h"
#include "model/relations/repeated_elements.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "runs/f_fixed_cells.h"
#include "runs/gap_alternation.h"
#include "runs/gap_raise.h"
#include "runs/impossible_units.h"
#include "runs/place_change_dialogs.h"
#include "runs/place_change_panel.h"
#include "runs/place_change_search.h"
#include "runs/place_hours_dialogs.h"
#include "runs/place_change_state.h"
#include "runs/place_units.h"
#include "runs/placing_order_moves.h"
#include "runs/result_files.h"
#include "runs/run_controls.h"
#include "runs/run_finished.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/runs.h"
#include "runs/scored_result_file.h"
#include "runs/unit_flags.h"
#include "runs/unplaced_marks.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "units/units.h"

namespace runs {
namespace {

using files::RunByte;
using files::RunShort;

constexpr int kStrAllPlaced = 4894;  // "Están puestas todas las clases seleccionadas a poner"
constexpr int kStrKeepFixed = 4571;  // "¿Dejar fijas con f las unidades de las casillas ...?"
constexpr int kGapRemovalAfterPlaceChange = 2;
constexpr int kAnswerYesCode = 6;
constexpr int kLastClassesSet = 2;   // "3. Poner últimas clases"
constexpr int kEmptySet = 255;
constexpr int kKeepBest = 0;
constexpr int kKeepCurrent = 1;
constexpr int kKeepLastDifficult = 2;
constexpr int kBestMark = 0x01;         // result marks
constexpr int kLastDifficultMark = 0x02;

// The unit lists as they stood before the first timetable of a series.
struct InitialUnitLists {
  std::optional<std::vector<std::uint8_t>> entries;
  std::optional<std::vector<std::uint8_t>> relations;
};

InitialUnitLists& Initial() {
  static InitialUnitLists lists;
  return lists;
}

std::vector<std::uint8_t>& Table(int slot) { return model::Model().registry.tables[static_cast<std::size_t>(slot)]; }

void KeepInitialUnitLists() {
  if (Initial().entries) return;
  Initial().entries = Table(model::kUnitTable);
  Initial().relations = Table(model::kUnitRelationTable);
}

void RestoreInitialUnitLists() {
  if (!Initial().entries || !Initial().relations) return;
  Table(model::kUnitTable) = *Initial().entries;
  Table(model::kUnitRelationTable) = *Initial().relations;
  model::RebuildUnitIndex();
}

int CountSelectedCells() {
  int count = 0;
  const int periods = model::PeriodsPerDay();
  for (int cell = 0; cell < model::CellsPerWeek() && periods > 0; ++cell) {
    if (model::CellTableEntry(cell / periods, cell % periods) >= 0 && generator::IsCellSelected(cell)) ++count;
  }
  return count;
}

// The unplaced units of the movable range of the order, counted afresh.
int CountUnplacedUnits() {
  int count = 0;
  const model::WordTable& order = model::Working().base.unitPlacementOrder;
  for (int p = MovableRangeStart(); p <= model::Working().units; ++p) {
    if (model::UnitCellInWorkingTimetable(order[p]) == model::kNoCell) ++count;
  }
  return count;
}

// The run mode back to idle on every path, after the run's tables are freed.
struct IdleAtEnd {
  ~IdleAtEnd() { SetRunMode(kRunIdle); }
};

// What every end of a run puts back: the lists of "f" cells, the result
// marks, the run's own parameter set, the requests and the phases.
struct RunEnd {
  ~RunEnd() {
    FreeFFixedGroupCells();
    generator::Run().unitResultMarks.clear();
    PlaceChangeState& s = PlaceChange();
    if (s.savedSet && (*s.savedSet)[static_cast<int>(RunByte::StopOnDifficult)] != kOwnSetInUse) {
      std::copy(s.savedSet->begin(), s.savedSet->end(), files::RunParameterSet().begin());
    }
    s.savedSet.reset();
    s.lastClassesSet.reset();
    Controls().runRequests = 0;
    ClearRunPhases();
  }
};

// What every end of one timetable of the command puts back.
struct TimetableEnd {
  bool gapsInMinutes = generator::Run().gapsInMinutes;
  TimetableEnd() {
    services::ShellState().programFlags |= services::kProgramFlagRun;
    model::StripRepeatedBlockElements(model::kStripSave);
    ClearRunPhases();
    generator::Run().gapsInMinutes = false;
    PlaceChange().counters.fill(0);
  }
  ~TimetableEnd() {
    ClearRunPhases();
    generator::Run().gapsInMinutes = gapsInMinutes;
    model::RestoreBlockElements(1);
    services::ShellState().programFlags &= ~(services::kProgramFlagRun | services::kProgramFlagFirstToPlace);
  }
  TimetableEnd(const TimetableEnd&) = delete;
  TimetableEnd& operator=(const TimetableEnd&) = delete;
};

void ReadLastClassesSet() {
  PlaceChangeState& s = PlaceChange();
  ParameterSetCopy saved{};
  saved[static_cast<int>(RunByte::StopOnDifficult)] = kOwnSetInUse;
  ParameterSetCopy last{};
  if (!files::ReadSettings(files::kCustomRunParametersOffset + files::kRunParameterSetSize * kLastClassesSet, last)) {
    return;
  }
  if (last[static_cast<int>(RunByte::StopOnDifficult)] == kEmptySet) last[static_cast<int>(RunByte::StopOnDifficult)] = 0;
  s.savedSet = saved;
  s.lastClassesSet = last;
}

void MarkUnitsPlacedBeforeRun() {
  model::BaseTables& b = model::Working().base;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (!model::IsUnitInvalid(u) && model::UnitCellInWorkingTimetable(u) != model::kNoCell) {
      b.unitRunFlags[static_cast<std::size_t>(u)] |= kPlacedBeforeRun;
    }
  }
}

// After a stop: the timetable the user keeps becomes snapshot 0.
int KeepAfterStop(const SearchResult& out) {
  generator::RunState& run = generator::Run();
  CompletePendingMove();
  const int choice = PlaceChange().unattended ? kKeepBest : AskTimetableTypeAfterPlacing(out.restarted);
  if (choice == kKeepCurrent) {
    if (PlaceChange().snapshotTwoHoldsResult) {
      generator::RestoreTimetableSnapshot(2);
    } else {
      RestoreStepSnapshot();
    }
  } else if (choice == kKeepLastDifficult) {
    generator::RestoreTimetableSnapshot(2);
  }
  if (choice != kKeepBest) {
    run.unplacedCount = CountUnplacedUnits();
    PlaceChange().bestUnplaced = run.unplacedCount;
    generator::SaveTimetableSnapshot(0);
  }
  PlaceChange().timetablesDone = files::TimetablesToMake();
  return choice;
}

void SetEndMarks(int choice) {
  const generator::RunState& run = generator::Run();
  const std::uint8_t* best = model::GetTimetableSnapshot(0);
  const int mark = choice == kKeepLastDifficult ? kLastDifficultMark : kBestMark;
  for (int u = 1; u <= model::Working().units; ++u) {
    if (model::IsUnitInvalid(u)) continue;
    if (best[u] != model::kNoCell) {
      ClearUnplacedMark(u);
    } else if (choice != kKeepCurrent) {
      ClearUnplacedMark(u);
      if (static_cast<std::size_t>(u) < run.unitResultMarks.size() && (run.unitResultMarks[u] & mark)) SetUnplacedMark(u);
    }
  }
}

// A unit the data make impossible would keep the search going for ever: it
// is named first, and the run ends there unless the user goes on. Going on
// (as an unattended run does) sets the unit's chain aside, so the search
// places the others and the run ends with the unit named and unplaced; a
// unit found impossible once that one is aside is named the same way. A
// run that may take teachers' preferences away, or relax the marks, can
// still place such a unit: it is not asked.
bool StopsOnImpossibleUnit(SearchResult& out) {
  PlaceChangeState& s = PlaceChange();
  s.impossibleUnit = 0;
  s.unitsSetAside.clear();
  if (model::Condition(model::kWordMaxRemovedPreferences) != 0 || PreferenceRelaxationOn()) return false;
  for (;;) {
    int impossible = FirstUnitImpossibleAlone(kStepSnapshot);
    if (impossible == 0) impossible = FirstUnitOfCrowdedDay(kStepSnapshot);
    if (impossible == 0) return false;
    if (s.impossibleUnit == 0) s.impossibleUnit = impossible;
    if (!s.unattended && units::AskConfirmUnit(impossible, kStrImpossibleUnits) != units::kAnswerContinue) {
      out.unitInHand = impossible;
      return true;
    }
    if (SetChainAside(impossible, s.unitsSetAside) == 0) {
      out.unitInHand = impossible;
      return true;
    }
  }
}

// The search placed what it could of the others: the units set aside count
// among the unplaced ones on the panel and in the result, carry the
// unplaced marks of the result, and the first of them, named on the panel's
// unit line, is the unit the run ends on.
int WithUnitsSetAside(int result, SearchResult& out) {
  PlaceChangeState& s = PlaceChange();
  const int aside = static_cast<int>(s.unitsSetAside.size());
  if (aside == 0) return result;
  generator::RunState& run = generator::Run();
  for (int u : s.unitsSetAside) {
    if (static_cast<std::size_t>(u) < run.unitResultMarks.size()) run.unitResultMarks[u] |= kBestMark | kLastDifficultMark;
  }
  run.unplacedCount += aside;
  s.bestUnplaced += aside;
  DrawUnplacedCountLine(0, true);
  DrawMinimumUnplacedLine();
  DrawUnitLine(s.impossibleUnit);
  if (result == 0) out.unitInHand = s.impossibleUnit;
  return result + aside;
}

// The end of a run that was set up: the kept timetable into the units.
int FinishRun(int result, int choice, const SearchResult& out) {
  generator::RunState& run = generator::Run();
  PlaceChangeState& s = PlaceChange();
  FinishRunWritePlacements(model::GetTimetableSnapshot(0), 0);
  WriteLastBest();
  if (run.unplacedCount != s.bestUnplaced) {
    run.currentUnit = out.restartUnit;
  } else if (out.unitInHand != 0) {
    run.currentUnit = out.unitInHand;
  }
  SetEndMarks(choice);
  if (files::TimetablesToMake() == 0 && !s.unattended) {
    FixUnitsInSelectedCells(1);
    const bool alternation = files::RunInt8(RunByte::ThenRemoveGaps) != 0 ||
                             files::RunInt8(RunByte::ThenRemoveGapsWithRefill) != 0;
    if (s.fFixedListExists && (!alternation || result != 0) &&
        services::AskYesNoById(kStrKeepFixed, services::kStyleQuestion) == platform::kAnswerYes) {
      RefixFFixedGroupCells(1);
    }
  } else {
    FixUnitsInSelectedCells(0);
  }
  model::LoadWorkingTimetable();
  if (s.timetablesDone < files::TimetablesToMake()) result = WriteScoredResultFile();
  return result;
}

}  // namespace

int CheckMaximumDepth() {
  if (model::Condition(model::kWordSearchDepth) >= kSmallestDepth) return kAnswerYesCode;
  return services::AskContinueById(kStrDepthBelowThree, ' ');
}

int RunPlaceChange() {
  generator::RunState& run = generator::Run();
  PlaceChangeState& s = PlaceChange();
  RunEnd end;
  Controls().runRequests = 0;
  if (s.unattended) {
    services::SeedRandomWith(s.seed);
  } else {
    services::SeedRandom();
  }
  run.phases[kPlaceChangeSwitch] = files::RunInt8(RunByte::WriteBest) != 0 && !s.unattended ? 2 : 1;
  run.phases[kRefillSwitch] = 0;
  s.movingPhase = false;
  s.snapshotTwoHoldsResult = false;
  s.passCode = 0;
  s.routineLine = kPlaceChangeRoutineLine;
  GapRaise() = GapRaiseState{};
  if (model::BuildPlacementTables(kRunBuildKind, kRunBuildFlags) != 0) return -1;
  IdleAtEnd idle;
  RunTables tables;
  run.unitResultMarks.assign(static_cast<std::size_t>(4 * model::Working().units + 4), 0);
  if (model::PlacementRunCounts().unitsToPlace == 0) {
    const std::string outside = UnplacedOutsideRunText();
    services::ShowNoticeText(services::LoadResString(kStrAllPlaced) + (outside.empty() ? "" : "\n\n" + outside));
    return -1;
  }
  if (run.selectedClassCells == 0 && files::RunInt8(RunByte::UnfixAtGroupEnd) != 0 && CollectFFixedGroupCells()) {
    ReleaseFinishedGroupCells();
  }
  LeaveEditorAndClearGapMode();
  if (!PrepareRunTables()) return -1;
  if (files::RunInt16(RunShort::LastClassesThreshold) > 0) ReadLastClassesSet();
  if (run.selectedClassCells != 0) MarkUnitsPlacedBeforeRun();
  s.bestUnplaced = kNoBestYet;
  s.bestPacked = s.bestTotal = 0xFFFFFFFF;
  SaveStepSnapshot();
  RecordBestTimetable();
  run.placingPhase = 1;
  ResetStepCounters(1);
  ClearPendingMove();
  SearchResult out;
  int result = -1;
  int choice = kKeepBest;
  try {
    run.difficultLineShown = false;
    s.phaseName = kStrPhasePlaceChange;
    SetRunMode(kRunPlaceChange);
    const int column = PaintRunPanel();
    if (StopsOnImpossibleUnit(out)) {
      result = s.bestUnplaced;
    } else {
      std::vector<std::uint8_t> scratch(static_cast<std::size_t>(model::Working().units + 1), 0);
      result = WithUnitsSetAside(PonerCambiarSearch(run.unplacedCount, run.firstPending, column, scratch, out), out);
    }
  } catch (const services::RunStopped&) {
    choice = KeepAfterStop(out);
    result = -1;
  }
  return FinishRun(result, choice, out);
}

int PlaceChangeTimetable(bool first) {
  TimetableEnd end;
  generator::Run().selectedClassCells = CountSelectedCells();
  if (first) {
    if (CheckMaximumDepth() != kAnswerYesCode) return -1;
    if (setup::RunPonerCambiarOptions() < 1) return -1;
    if (files::TimetablesToMake() > 0) KeepInitialUnitLists();
  }
  model::CurrentRunOptions().editorFlag = false;
  if (PrepareIntermediateFileFolder(false) == 0) return -1;
  const int result = RunPlaceChange();
  if (result == 0 && PlaceChange().timetablesDone < files::TimetablesToMake()) RestoreInitialUnitLists();
  return result;
}

int PlaceChangeUnattended(std::uint32_t seed) {
  TimetableEnd end;
  generator::Run().selectedClassCells = CountSelectedCells();
  model::CurrentRunOptions().editorFlag = false;
  PlaceChange().unattended = true;
  PlaceChange().seed = seed;
  const int result = RunPlaceChange();
  PlaceChange().unattended = false;
  return result;
}

PlaceChangeProgress CurrentPlaceChangeProgress() {
  return {PlaceChange().bestUnplaced, PlaceChange().counters[kStepCounter], PlaceChange().impossibleUnit};
}

int PlaceChangeCommand() {
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnits);
    return 0;
  }
  PlaceChangeState& s = PlaceChange();
  s.timetablesDone = 0;
  bool first = true;
  int result = 0;
  for (;;) {
    result = PlaceChangeTimetable(first);
    if (result != 0) break;
    ++s.timetablesDone;
    if (files::TimetablesToMake() > 0) DrawTimetablesDone();
    if (s.timetablesDone >= files::TimetablesToMake()) break;
    first = false;
  }
  const bool selection = generator::Run().selectedClassCells != 0;
  generator::Run().selectedClassCells = 0;
  Initial() = InitialUnitLists{};
  if (result == 0 && files::TimetablesToMake() == 0 && !selection) {
    if (files::RunInt8(RunByte::ThenRemoveGaps) != 0) {
      AlternateGapRemovers(GapRemover::kIndefinite, kGapRemovalAfterPlaceChange);
    } else if (files::RunInt8(RunByte::ThenRemoveGapsWithRefill) != 0) {
      AlternateGapRemovers(GapRemover::kRefill, kContinuation);
    }
  }
  return 1;
}

}  // namespace runs
