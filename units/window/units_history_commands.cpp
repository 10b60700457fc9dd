// The commands that step the criteria with the keypad and move through the
// history of selections.
#include <algorithm>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStepForwardCommand = 1273;

}  // namespace

void StepSelection(int id) {
  // The cursor is stored before the criteria change, while it still belongs to the selection in
  // the history.
  model::StoreCursorInHistory();
  if (model::StepCriterionValue(id == kStepForwardCommand ? '+' : '-', model::ActiveSelectionState().data()) > 0) {
    ApplyChangedSelection();
  }
}

void RecallSelection(int n) {
  model::SelectionHistoryBuffer& history = model::UnitHistory();
  if (n < 0 || n >= history.RecordCount()) return;
  model::Model().modifiedFlags |= kSelectionModified;
  model::StoreCursorInHistory();
  const auto record = model::HistoryRecord(history, n);
  std::copy(record.begin(), record.end(), model::ActiveSelectionState().begin());
  const int cursor = model::SelectionCursor(record.data());
  // The record counts units from 1 and the list cursor from 0, so unit 5 becomes 4. A cursor of 0
  // or beyond the last unit is ignored.
  if (cursor >= 1 && cursor <= model::UnitCount()) model::SetListCursorOf(model::kCountUnits, cursor - 1);
  CopyListHeaderToParked();
  ReapplyUnitSelection();
  // Records from kHistoryLength on can be recalled too, but they lie outside the steps of earlier
  // and later, so the position stays.
  if (n < model::kHistoryLength) history.position = n;
}

void RecallEarlierSelection(int) {
  const int position = model::UnitHistory().position;
  // Higher record numbers are earlier selections; at the last one the command does nothing.
  if (position < model::kHistoryLength - 1) RecallSelection(position + 1);
}

void RecallLaterSelection(int) {
  const int position = model::UnitHistory().position;
  if (position > 0) RecallSelection(position - 1);
}

void CombineSelections(int id) {
  if (model::CombineWithPreviousSelection(id, model::ListCursorOf(model::kCountUnits) + 1)) ApplyChangedSelection();
}

}  // namespace units
