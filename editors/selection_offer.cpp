// The change of a field of the current element offered to the other
// selected elements of the data window, the storing of the preference
// pane's grid and the check of a multiple group's cell counts.
#include <algorithm>
#include <array>
#include <cstring>

#include "editors/dialog_controls.h"
#include "editors/data_window_host.h"
#include "editors/editor_state.h"
#include "editors/field_cells.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "model/model.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Stores the preference pane's grid in the current element and offers a changed field to the other
// selected elements. StoreCurrentElementGrid saves the old record, writes the new grid and counts,
// and calls RunPrefeSelec, which asks and then has GiveFieldToElement update each other selected
// element. The current element must therefore already hold its new value when the offer is made.
// Answers are 0 for no, 1 for the value and, for codes 1 to 3 only, 2 for the changes.
constexpr const char* kPrefeSelec = "PrefeSelec";
constexpr int kValueButton = 100;
constexpr int kChangesButton = 101;
constexpr int kUndoSelectionAction = 16;
constexpr int kStrSameAction = 389;   // "¿Efectuar la misma acción con toda la selección?"
constexpr int kStrSameTutor = 331;    // "¿Poner a toda la selección el mismo valor en tutoría principal?"
constexpr int kStrSameValue = 129;    // "¿Poner a toda la selección el mismo valor?"
constexpr int kStrCountsDiffer = 300;

std::intptr_t PrefeSelecProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      // The creation parameter is the offered value; 0 means there was no change to pass on, so
      // only the value button is left.
      platform::EnableItem(m.window, kChangesButton, m.createParam != 0);
      platform::FocusItem(m.window, kCancelButton);
      return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kValueButton: platform::EndDialog(m.window, 1); return 1;
        case kChangesButton: platform::EndDialog(m.window, 2); return 1;
        case kCancelButton: platform::EndDialog(m.window, 0); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

int AskForSelection(int code, int value) {
  const int answer = AskToGiveToSelection(DataWindow().CurrentFieldEditTarget().window, code, value);
  if (code >= 1 && code <= 3) DataWindow().ReturnFocusToList();
  return answer;
}

}  // namespace

int AskToGiveToSelection(WindowHandle owner, int code, int value) {
  if (code >= 1 && code <= 3) {
    services::EnterModalState();
    const int answer = platform::RunModalDialog(kPrefeSelec, owner, PrefeSelecProc, value);
    services::LeaveModalState();
    // A negative result from the dialog counts as a refusal.
    return std::max(answer, 0);
  }
  int id = kStrSameValue;
  if (code == 5 || code == 22 || code == 34 || code == 41 || code == 77) id = kStrSameAction;
  if (code == 40 || code == 76) id = kStrSameTutor;
  // The second button is the default, so confirming without reading gives nothing to the
  // selection.
  return services::AskYesNoById(id, services::kStyleQuestion | services::kStyleYesNo | services::kStyleSecondDefault) ==
                 platform::kAnswerYes
             ? 1
             : 0;
}

int RunPrefeSelec(int code, const std::uint8_t* old, int value) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  EditorState& s = Editors();
  // At least two elements must be selected, as one of them is normally the current one. The busy
  // test turns away a second offer raised while the first question is still open.
  if (t.window == platform::kNoWindow || t.singleElement || DataWindow().SelectedElementCount() < 2 || s.busy || t.element < 0) {
    return 0;
  }
  s.busy = true;
  const int answer = AskForSelection(code, value);
  if (answer > 0) {
    // Taken after the answer and before the first element changes, so a refusal leaves no undo
    // step and one step covers all the elements given the field.
    model::TakeUndoSnapshot(kUndoSelectionAction, code);
    MarkModified();
    const model::ConstRecord current = model::ElementRecordAt(t.kind, t.element);
    for (int e = t.firstEditable; e < model::ElementCountOfKind(t.kind); ++e) {
      // The current element is passed over because it already holds the value; its record is the
      // source for the others.
      if (e != t.element && DataWindow().IsElementSelected(e)) model::GiveFieldToElement(t.kind, e, code, current, old, value, answer);
    }
    DataWindow().RedisplayCurrentElement();
    DataWindow().SyncListCursor();
  }
  // Every path after the flag was set must come through here, or later offers would all return 0.
  s.busy = false;
  return answer;
}

// Returns 1, after an error message, when two free cells of the group have different counts.
// Counts of 2, 2 and 3 fail at the third cell; equal counts or no free cell give 0.
int CheckMultipleGroupCounts(int group) {
  const model::Record record = model::GroupRecord(group);
  const int extra = model::ExtraRecordOfMultipleGroup(model::kGroups, group);
  // The counts need no comparison when the group has no extra record or its maximum already
  // reaches its number of free cells.
  if (extra < 0 || model::GroupMaxMultipleCells(record) >= model::CountFreeCells(model::AvailabilityGrid(record), nullptr)) {
    return 0;
  }
  const std::uint8_t* counts = model::ElementRecordAt(model::kGroups, extra);
  int first = -1;
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      // Marked cells are left out, so whatever count they hold cannot cause the error.
      if (model::GetGridMark(model::AvailabilityGrid(record), day, period) != model::kMarkBlank) continue;
      const int count = model::GetGridCount(counts, day, period);
      if (first < 0) first = count;
      if (count != first) {
        services::ShowErrorById(kStrCountsDiffer);
        return 1;
      }
    }
  }
  return 0;
}

void StoreCurrentElementGrid(const std::uint8_t* paneGrid, const std::uint8_t* paneCounts, int countRecord) {
  const FieldEditTarget t = DataWindow().CurrentFieldEditTarget();
  // Elements before the first editable one are never written.
  if (t.element < 0 || t.element < t.firstEditable) return;
  const model::Record record = model::ElementRecordAt(t.kind, t.element);
  std::array<std::uint8_t, 256> old{};
  // Copied before anything is written, since RunPrefeSelec needs the record as it was. The buffer
  // requires record sizes of at most 256 bytes.
  std::copy(record, record + model::RecordSize(t.kind), old.begin());
  std::array<std::uint8_t, model::kCellCountGridSize> counts{};
  const bool withCounts = paneCounts != nullptr && countRecord > 0;
  if (withCounts) {
    std::copy(paneCounts, paneCounts + model::kCellCountGridSize, counts.begin());
    // Works on the copy, so the pane's own counts stay as they are, and counts under marked cells
    // do not reach the comparison below.
    model::ClearCountsUnderMarks(paneGrid, counts.data());
  }
  std::uint8_t* grid = model::AvailabilityGrid(record);
  // Comparing first keeps the storing of an identical grid from marking the model as modified.
  const bool changed = std::memcmp(grid, paneGrid, model::kAvailabilityGridSize) != 0;
  if (changed) {
    MarkModified();
    std::copy(paneGrid, paneGrid + model::kAvailabilityGridSize, grid);
  }
  if (withCounts) {
    std::uint8_t* held = model::ElementRecordAt(model::kGroups, countRecord);
    if (std::memcmp(held, counts.data(), counts.size()) != 0) {
      MarkModified();
      std::copy(counts.begin(), counts.end(), held);
    }
  }
  // The offer is made even for an unchanged grid, so that its value can still be given to the
  // selection. A change in the counts alone also passes 0.
  RunPrefeSelec(1, old.data(), changed ? 1 : 0);
  DataWindow().ShowFreeCellCounts(paneGrid);
  if (t.kind == model::kGroups) {
    // Runs after the store and its result is not used, so it warns of differing counts without
    // undoing them.
    CheckMultipleGroupCounts(t.element);
    model::CheckDisjointMultipleGroup(t.element);
  }
  DataWindow().RepaintDataWindow();
}

}  // namespace editors
