// "Probar y/o cambiar formatos" (command 1119): the chosen groups, rooms
// and teachers are tried element by element on a week that holds only the
// fixed units, changing the subjects' permitted formats where the user
// allows it; then the chosen groups can be placed. The conditions may be
// relaxed for the test and come back exactly as they were.
#include <array>
#include <optional>
#include <string>

#include "files/settings_file.h"
#include "generator/generator.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/relations/ordinary_rooms.h"
#include "model/records/format_test_settings.h"
#include "model/working/generation_prep.h"
#include "runs/format_test_panel.h"
#include "runs/format_test_run.h"
#include "runs/panel_surface.h"
#include "runs/run_frame.h"
#include "runs/run_panel.h"
#include "runs/run_shorthands.h"
#include "runs/runs.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/random.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kUndoFormatTest = 59;
constexpr int kFormatTestRunCode = 499;
constexpr int kNoRunCode = -1;
constexpr int kPlacingVariant = 1;
constexpr int kStrFinished = 4311;   // "Terminado.\nEjecute Probar horario"
constexpr int kDataChanged = 0x3FB;
constexpr int kTestedKindsMask = 0x07;
constexpr std::uint8_t kTeachersRow = 1 << setup::kFormatRowTeachers;
// The relaxed conditions: the staggering modes, the condition words 3..255
// taking their defaults, word 51 and the ignored teacher conditions.
constexpr int kStaggeringModesOffset = 1184;
constexpr int kStaggeringModesSize = 8;
constexpr int kConditionWordsSize = 512;
constexpr int kFirstRelaxedWord = 3;
constexpr int kRelaxedWord51 = 51;
constexpr int kWord51Relaxed = 15;
constexpr int kIgnoredSetRelaxed = 5;

// The conditions relaxed for the test and what each change saved; on the
// way out exactly the saved bytes come back.
class RelaxedConditions {
 public:
  RelaxedConditions() = default;
  RelaxedConditions(const RelaxedConditions&) = delete;
  RelaxedConditions& operator=(const RelaxedConditions&) = delete;
  ~RelaxedConditions() {
    std::uint8_t* p = model::Parameters();
    if (words_) std::copy(words_->begin(), words_->end(), p);
    if (ignored_) std::copy(ignored_->begin(), ignored_->end(), IgnoredSet());
    if (modes_) std::copy(modes_->begin(), modes_->end(), p + kStaggeringModesOffset);
  }

  // False when the settings file could not be read (its message shown).
  bool Relax() {
    std::uint8_t* p = model::Parameters();
    modes_.emplace();
    std::copy_n(p + kStaggeringModesOffset, kStaggeringModesSize, modes_->begin());
    std::fill_n(p + kStaggeringModesOffset, kStaggeringModesSize, 0);
    words_.emplace();
    std::copy_n(p, kConditionWordsSize, words_->begin());
    std::array<std::uint8_t, files::kParameterBoundsCount * files::kParameterBoundsRecordSize> bounds{};
    if (!files::ReadSettings(files::kParameterBoundsOffset, bounds)) return false;
    for (int j = kFirstRelaxedWord; j < files::kParameterBoundsCount; ++j) {
      const std::uint8_t* entry = bounds.data() + j * files::kParameterBoundsRecordSize;
      services::WriteU16(p + 2 * j, services::ReadU16(entry + files::kBoundsDefault));
    }
    services::WriteU16(p + 2 * kRelaxedWord51, kWord51Relaxed);
    ignored_.emplace();
    std::copy_n(IgnoredSet(), model::kIgnoredTeacherConditionsSize, ignored_->begin());
    std::fill_n(IgnoredSet(), kIgnoredSetRelaxed, 0xFF);
    services::ShellState().programFlags |= services::kProgramFlagRun;
    return true;
  }

 private:
  static std::uint8_t* IgnoredSet() { return model::Model().header.data() + model::kIgnoredTeacherConditionsOffset; }

  std::optional<std::array<std::uint8_t, kStaggeringModesSize>> modes_;
  std::optional<std::array<std::uint8_t, kConditionWordsSize>> words_;
  std::optional<std::array<std::uint8_t, model::kIgnoredTeacherConditionsSize>> ignored_;
};

// What every way out of the command puts back.
class FormatTestExit {
 public:
  FormatTestExit() {
    std::uint8_t& option = services::ShellState().preferences[kUnitListOptionByte];
    savedOption_ = option & kUnitListOptionBit;
    option |= kUnitListOptionBit;
    model::StripRepeatedBlockElements(model::kStripSave);
    generator::Run().selectedClassCells = 0;
  }
  ~FormatTestExit() {
    generator::Run().placingLevel = 1;
    model::SetAllUnitsOverride(false);
    std::uint8_t& option = services::ShellState().preferences[kUnitListOptionByte];
    option = static_cast<std::uint8_t>((option & ~kUnitListOptionBit) | savedOption_);
    SetRunMode(kRunIdle);
    services::ShellState().currentCommandId = 0;
    model::RestoreBlockElements(1);
    model::CurrentRunOptions().runCode = kNoRunCode;
    services::ShellState().programFlags &= ~services::kProgramFlagRun;
    FormatTestPanel() = FormatTestPanelState{};
  }
  FormatTestExit(const FormatTestExit&) = delete;
  FormatTestExit& operator=(const FormatTestExit&) = delete;

 private:
  std::uint8_t savedOption_ = 0;
};

// Groups that are no multiple group, rooms alone in their ring and every
// teacher but teacher 0 are tested; every group is placed.
std::vector<std::uint8_t> InitialSelection() {
  const int size = model::GetLargestElementCount() + 4;
  std::vector<std::uint8_t> selection(static_cast<std::size_t>(size), kTeachersRow | kPlaceGroupsBit);
  selection[0] = kPlaceGroupsBit;
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) {
    if (setup::FormatRowOffers(setup::kFormatRowGroups, g)) selection[static_cast<std::size_t>(g)] |= 1 << setup::kFormatRowGroups;
  }
  for (int r = 0; r < model::ElementCountOfKind(model::kRooms); ++r) {
    if (setup::FormatRowOffers(setup::kFormatRowRooms, r)) selection[static_cast<std::size_t>(r)] |= 1 << setup::kFormatRowRooms;
  }
  return selection;
}

// The format choices of the units; the test may change formats when one
// is changeable.
void ChooseFormats(FormatTestRun& run, int options) {
  const int units = model::Working().units;
  run.current.assign(static_cast<std::size_t>(units) + 1, units::kFormatUnknown);
  if ((options & model::kFormatMayChange) != 0) {
    for (int u = 1; u <= units; ++u) {
      if (model::IsUnitInvalid(u) == 0 && run.current[static_cast<std::size_t>(u)] == units::kFormatUnknown) {
        units::IdentifyClassFormat(u, run.current);
      }
    }
  }
  run.canChange = false;
  for (int u = 1; u <= units; ++u) run.canChange = run.canChange || IsChangeable(run, u);
  run.start = run.applied = run.best = run.current;
  run.tried.assign(static_cast<std::size_t>(units) + 1, 0);
}

enum class FormatPassEnd { kCompleted, kCompletedAfterFailure, kStoppedInElement, kFailed };

bool SkippedElement(int kind, int element) {
  const model::BaseTables& base = model::Working().base;
  if (kind == model::kRooms) {
    const auto r = static_cast<std::size_t>(element);
    return !model::IsOrdinaryRoomOnePerEquivalence(element) || (r < base.roomRowStart.size() && base.roomRowStart[r] != 0);
  }
  return kind == model::kGroups && !IsOrdinaryGroup(element);
}

// One pass over the chosen kinds from the stop point: the pass's end, and
// whether a format changed.
FormatPassEnd RunPass(FormatTestRun& run, int options, bool& changed) {
  bool failed = false;
  for (int kind = model::kGroups; kind <= model::kTeachers; ++kind) {
    const int bit = 1 << (kind - 1);
    if ((options & bit) == 0 || model::FormatTestStopKind() > kind) continue;
    int position = model::FormatTestStopKind() < kind ? 0 : model::FormatTestStopPosition();
    if (kind != model::kGroups) position = std::max(position, 1);
    for (; position < model::ElementCountOfKind(kind); ++position) {
      model::SetFormatTestStop(kind, position);
      const int e = model::ElementAtOrderPosition(kind, position);
      if ((run.selection[static_cast<std::size_t>(e)] & bit) == 0) continue;
      model::Model().modifiedFlags |= kDataChanged;
      DrawFormatTestElement(kind, e);
      TakeOutNonFixedUnits();
      if (SkippedElement(kind, e)) continue;
      if (PrepareElementPlacingOrder(kind, e, options) == 1) return FormatPassEnd::kStoppedInElement;
      const int tried = TryElementFormats(run, kind, e);
      if (tried < 0) {
        if (setup::ShowFormatTestMessage(setup::kFormatUnitsNotPlaced, e, kind) < 0) return FormatPassEnd::kFailed;
        failed = true;
      } else if (tried == 1 && !failed) {
        changed = true;
      }
    }
    model::SetFormatTestStop(kind + 1, 0);
  }
  return failed ? FormatPassEnd::kCompletedAfterFailure : FormatPassEnd::kCompleted;
}

FormatPassEnd RunPasses(FormatTestRun& run, int options) {
  for (;;) {
    bool changed = false;
    const FormatPassEnd end = RunPass(run, options, changed);
    if (end != FormatPassEnd::kCompleted || !changed) return end;
    model::SetFormatTestStop(model::kFormatTestNoStop, 0);
  }
}

// What the end of the passes leaves: the element in hand, the question
// after a failure, the closing notice, or the placing of groups.
void EndPasses(FormatTestRun& run, int options, FormatPassEnd end, bool& placingGroups) {
  const int kind = model::FormatTestStopKind();
  switch (end) {
    case FormatPassEnd::kStoppedInElement:
      model::SetListCursorOf(kind, model::FormatTestStopPosition());
      generator::Run().currentUnit = 0;
      return;
    case FormatPassEnd::kFailed:
      if (!setup::AskKeepFormatTestTimetable()) TakeOutNonFixedUnits();
      return;
    case FormatPassEnd::kCompleted:
    case FormatPassEnd::kCompletedAfterFailure:
      if ((options & kPlaceGroupsBit) == 0) {
        model::SetFormatTestStop(model::kFormatTestNoStop, 0);
        if (end == FormatPassEnd::kCompleted) services::ShowNoticeById(kStrFinished);
        model::ClearPlacingSelection();
        return;
      }
      model::Model().modifiedFlags |= kDataChanged;
      model::SetFormatTestStop(model::kFormatTestPlacing, 0);
      DrawFormatTestElement(model::kFormatTestPlacing, 0);
      placingGroups = true;
      const int left = PlaceGroupsWithFormatChanges(run);
      placingGroups = false;
      services::ShowNoticeText(services::LoadResString(kStrUnplaced) + std::to_string(left));
      return;
  }
}

// The passes inside the run frame; a stop writes the cells back as they
// stand, after the placing of groups the best state it found.
void RunFormatTest(FormatTestRun& run, int options) {
  bool placingGroups = false;
  try {
    SetRunMode(kRunFormatTests);
    generator::RunState& state = generator::Run();
    state.placingPhase = kPlacingVariant;
    state.placingLevel = kFinalAttempt;
    generator::ResetChangeSearch();
    DrawPanelText(kStrTesting, kFormatTestingLine, 0, kStyleNormal);
    DrawTimeLine(kClockLine, 0, 0);
    ChooseFormats(run, options);
    services::SeedRandom();
    EndPasses(run, options, RunPasses(run, options), placingGroups);
  } catch (const services::RunStopped&) {
    CompletePendingMove();
    if (placingGroups) {
      TakeOutNonFixedUnits();
      units::ApplyUnitFormatsForRun(run.best, run.applied);
      generator::RestoreTimetableSnapshot(kStartSnapshot);
      SaveStepSnapshot();
    }
  }
  FinishRunWritePlacements(model::Working().base.unitCellTable.data(), kWriteTableAsGiven);
}

}  // namespace

void RunFormatTestCommand() {
  model::TakeUndoSnapshot(kUndoFormatTest, 0);
  FormatTestExit exit;
  FormatTestRun run;
  run.selection = InitialSelection();
  if (setup::RunFormatTestDialog(run.selection) < 1) return;
  const int options = model::FormatTestOptions();
  RelaxedConditions relaxed;
  if ((options & model::kFormatKeepConditions) == 0 && !relaxed.Relax()) return;
  if ((options & kTestedKindsMask) != 0) setup::ClearNonFixedPlacements(setup::kClearWithoutAsking);
  model::CurrentRunOptions().runCode = kFormatTestRunCode;
  services::ShellState().currentCommandId = 0;
  model::SetAllUnitsOverride(true);
  if (model::BuildPlacementTables(kRunBuildKind, 0) != 0) return;
  RunTables tables;
  LeaveEditorAndClearGapMode();
  if (!PrepareRunTables()) return;
  generator::SaveTimetableSnapshot(kStartSnapshot);
  RunFormatTest(run, options);
}

}  // namespace runs
