/*
 * Carries out the editor commands that change many units at once or the working timetable as a
 * whole. The two bulk changes ask first, take an undo snapshot and then walk the units from 1 to
 * UnitCount, passing over those that do not qualify. Fixing loads the working timetable again
 * afterwards, while clearing writes the placements back. The period swap goes through the rebuild,
 * which may close the editor, so a result of 0 must end the caller's work.
 */
#include "views/current_element_commands.h"

#include "generator/generator.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "units/units.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/move_internal.h"
#include "views/period_swap.h"
#include "views/question_styles.h"

namespace views {
namespace {

constexpr int kStrFixWithJ = 4241;
constexpr int kStrClearUnfixed = 4413;
constexpr int kActionFixWithJ = 227;
constexpr int kActionClearUnfixed = 225;
constexpr int kSetFixBits = 4;
constexpr int kNotPlaced = 254;
constexpr int kPlacementMask = 0x7FF;

// The bits above the low 11 are masked off, so they cannot make an unplaced unit look placed.
bool IsUnitPlaced(int unit) { return (model::GetUnitPlacementWord(unit) & kPlacementMask) != kNotPlaced; }

}  // namespace

void FixElementUnitsWithJ() {
  const EditorState& e = Editor();
  if (services::AskYesNoById(kStrFixWithJ, kQuestionNoDefault) != platform::kAnswerYes) return;
  // Taken after the answer and before the first change, so a refusal leaves no undo step.
  model::TakeUndoSnapshot(kActionFixWithJ, -1);
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) || !IsUnitPlaced(unit)) continue;
    if (model::GetUnitFieldByKind(unit, e.currentKind, static_cast<std::uint32_t>(e.currentElement)) == 0) continue;
    model::UpdateChainFlagBits(unit, kSetFixBits, units::kFixJ);
  }
  model::LoadWorkingTimetable();
  RefreshCursorGrid();
}

void SetGroupCodeMode(int mode) {
  EditorState& e = Editor();
  if (mode == e.groupCodeMode) mode = -1;
  if (model::Working().load.counters[4] != 0) {
    // No keeps the placements and still sets the mode; Cancel leaves both as they were.
    const int answer = services::AskYesNoCancelById(kStrClearUnfixed, kQuestionNoDefault);
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) {
      model::TakeUndoSnapshot(kActionClearUnfixed, -1);
      for (int unit = 1; unit <= model::UnitCount(); ++unit) {
        if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) || model::GetUnitFixCode(unit) != 0) continue;
        if (model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
        // RemoveUnit works on a copy, so it cannot disturb the loop counter.
        int u = unit;
        generator::RemoveUnit(u);
        model::MarkDataModified();
      }
      WritePlacementsBack();
      if (e.frame != platform::kNoWindow) platform::InvalidateWindow(e.frame);
    }
  }
  e.groupCodeMode = mode;
  RepaintEditorGrids();
}

int RebuildEditorTimetable() {
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::StripRepeatedBlockElements(0);
  // Any result but 0 is a failure. The old tables are already freed by then, so the frame is
  // closed rather than left to paint without them.
  if (model::BuildPlacementTables(2, 0x81) != 0) {
    platform::Message close;
    close.id = platform::Msg::Close;
    if (Editor().frame != platform::kNoWindow) platform::SendMsg(Editor().frame, close);
    return 0;
  }
  model::NumberUnitClusters();
  // The frame's status boxes count the units of the tables just built.
  if (Editor().frame != platform::kNoWindow) platform::InvalidateWindow(Editor().frame, false);
  return 1;
}

void SwapCursorPeriodOfDay() {
  const EditorState& e = Editor();
  if (SwapPeriodsOfDay(e.frame, e.cursorDay, e.cursorPeriod) == 0) return;
  // After a failed rebuild the editor is closed and there are no grids to repaint.
  if (RebuildEditorTimetable() == 0) return;
  RepaintEditorGrids();
}

}  // namespace views
