// PideMxHu2: a teacher's second maximum of gaps (byte 205, 252 not set),
// whether its gaps count as one session (byte 145 bit 0), and how the
// generator respects the maximum (word 89); "MxHu2..." of the teachers'
// "Varios" menu opens it and gives the values ticked under "Poner a
// selección" to the selected teachers.
#include "data/teacher_gaps2.h"

#include <cstdint>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/undo_kinds.h"
#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/number_edits.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "ui/choice_ending.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits a teacher's second maximum of gaps and the one-session bit in a modal dialog, and can copy
// either to the other selected teachers. RunPideMxHu2 puts the teacher in g_teacher, and the
// dialog reads that record when created and writes it when accepted. The dialog's result is just a
// pair of bits saying what to copy, which TeacherGaps2Command then does from the record already
// stored.
constexpr int kElementLine = 98;
constexpr int kOneSessionBox = 401;
constexpr int kToSelectionLabel = 499;
constexpr int kOneSessionToSelection = 500;
constexpr int kValueToSelection = 501;
constexpr int kRespectCombo = 2089;
constexpr int kRespectWord = 89;
constexpr int kGaps2Accept = 110;
constexpr int kGapsByte = 205;
constexpr int kOneSessionByte = 145;
constexpr editors::NumberEdit kGapsEdit{31, 131, 0, 252, 3, 252};

// Must be set before the dialog runs, as both its creation and its acceptance look up the record
// with it.
int g_teacher = 0;
// True while the controls are being filled. Filling the number box can send a change notification,
// which would otherwise tick "to selection" without the user having touched anything.
bool g_initialising = false;

std::intptr_t OnCreateGaps2(WindowHandle dialog) {
  g_initialising = true;
  services::CentreDialog(dialog);
  const model::Record r = model::TeacherRecord(g_teacher);
  platform::SetItemText(dialog, kElementLine, editors::ElementLineText(model::kTeachers, g_teacher));
  services::SetItemChecked(dialog, kOneSessionBox, (r[kOneSessionByte] & 1) != 0);
  editors::SetUpNumberEdit(dialog, kGapsEdit, r[kGapsByte]);
  editors::FillRespectCombo(platform::DialogItem(dialog, kRespectCombo), kRespectWord, false);
  // With no other teacher selected the copy controls are disabled, and Tick leaves disabled boxes
  // alone, so the result then stays 0.
  const bool toSelection = editors::OtherSelectedCount() > 0;
  for (int id : {kToSelectionLabel, kOneSessionToSelection, kValueToSelection}) platform::EnableItem(dialog, id, toSelection);
  g_initialising = false;
  return 1;
}

// Editing a value ticks its "to selection" box for the user, who can still untick it before
// accepting.
void Tick(WindowHandle dialog, int box) {
  if (!g_initialising && platform::ItemEnabled(dialog, box)) services::SetItemChecked(dialog, box, true);
}

int AcceptGaps2(WindowHandle dialog) {
  // The respect setting is stored on each acceptance, apart from the comparison of the teacher's
  // values below.
  editors::StoreRespectCombo(platform::DialogItem(dialog, kRespectCombo), kRespectWord);
  const model::Record r = model::TeacherRecord(g_teacher);
  const int gaps = editors::TypedNumber(dialog, kGapsEdit);
  // Only bit 0 is taken from the box; a byte of 4 becomes 5 when ticked, and the other seven bits
  // stay as they were.
  const int oneSession = (r[kOneSessionByte] & ~1) | (services::IsItemChecked(dialog, kOneSessionBox) ? 1 : 0);
  // The data is marked as modified only if one of the two bytes really differs.
  if (gaps != r[kGapsByte] || oneSession != r[kOneSessionByte]) {
    r[kGapsByte] = static_cast<std::uint8_t>(gaps);
    r[kOneSessionByte] = static_cast<std::uint8_t>(oneSession);
    model::MarkDataModified();
  }
  // The result runs from 0 to 3, which leaves -1 free for Cancel.
  return (services::IsItemChecked(dialog, kOneSessionToSelection) ? 1 : 0) +
         (services::IsItemChecked(dialog, kValueToSelection) ? 2 : 0);
}

std::intptr_t Gaps2Procedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGaps2(m.window);
    case platform::Msg::ControlColour: return editors::PaintNumberEdit(m.window, kGapsEdit, m.controlColour);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kGaps2Accept) {
        // AcceptGaps2 runs as an argument, so the record is written before EndChoice is entered
        // with its result.
        ui::EndChoice(m.window, m.commandId, AcceptGaps2(m.window));
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (m.commandId == kOneSessionBox) {
        Tick(m.window, kOneSessionToSelection);
      } else if (m.commandId == kGapsEdit.edit && m.notifyCode == platform::notify::kEditKillFocus) {
        editors::ClampTypedNumber(m.window, kGapsEdit);
      } else if (m.commandId == kGapsEdit.edit && m.notifyCode == platform::notify::kEditChange) {
        // Repainting makes Windows ask for the colour again, so PaintNumberEdit can answer for the
        // number now typed.
        platform::InvalidateWindow(m.control);
        Tick(m.window, kValueToSelection);
      } else {
        return 0;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int GetTeacherMaxGaps2(int teacher) { return model::TeacherRecord(teacher)[kGapsByte]; }

int RunPideMxHu2(WindowHandle owner, int teacher) {
  g_teacher = teacher;
  const int result = services::RunDialogInModalLevel("PideMxHu2", owner, Gaps2Procedure);
  // A dialog that could not be opened is reported as cancelled, so callers have one negative value
  // to test.
  return result == platform::kDialogFailed ? -1 : result;
}

void TeacherGaps2Command() {
  DataWindowState& w = DataWindow();
  if (w.kind != model::kTeachers || w.currentElement <= 0) return;
  // Taken before the dialog opens, because accepting writes straight into the teacher's record.
  model::TakeUndoSnapshot(kUndoSelectionData, 0);
  const int result = RunPideMxHu2(w.window, w.currentElement);
  // With 0 there is nothing to copy: the current teacher was already stored by the dialog.
  if (result <= 0) return;
  // Looked up after the dialog, so it supplies the newly accepted values.
  const model::ConstRecord from = model::TeacherRecord(w.currentElement);
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (t == w.currentElement || !IsElementSelected(t)) continue;
    const model::Record to = model::TeacherRecord(t);
    // Bit 0 alone is copied, so each target keeps its other bits: 6 receiving a set bit becomes 7.
    // The gaps byte below is a single value and is copied whole.
    if ((result & 1) != 0) to[kOneSessionByte] = static_cast<std::uint8_t>((to[kOneSessionByte] & ~1) | (from[kOneSessionByte] & 1));
    if ((result & 2) != 0) to[kGapsByte] = from[kGapsByte];
  }
  model::MarkDataModified();
  RefreshFieldControls(0);
}

}  // namespace data
