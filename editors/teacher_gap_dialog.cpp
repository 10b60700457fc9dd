// PideMxhu1: a teacher's maximum gaps per week and per day, the respect word
// of the maximum gaps, and which of the two go to the selected teachers.
#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/fixed_texts.h"
#include "editors/number_edits.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

struct GapEdit {
  // The neutral number equals the upper limit, 252 or 48, so an unrestricted maximum is drawn as
  // the default.
  NumberEdit number;  // its highest value means "no limit"
  int box;
  int byte;
};
// The order is part of the result: the first entry, byte 158, answers as bit 0 and the second,
// byte 206, as bit 1.
constexpr GapEdit kEdits[] = {{{31, 131, 0, 252, 3, 252}, 500, 158}, {{32, 132, 0, 48, 2, 48}, 501, 206}};
constexpr int kGapToSelectionLabel = 499;
constexpr int kGapRespectCombo = 2060;

struct GapDialog {
  int teacher = 0;
  // True while OnCreateGaps fills the edits. Filling them can raise change notifications, which
  // would otherwise check the selection boxes as if the user had typed.
  bool initialising = false;
};

GapDialog& OpenGaps() {
  static GapDialog dialog;
  return dialog;
}

// Answers null for an id that is not a gap edit, so callers use it both as the test and as the
// lookup.
const GapEdit* GapEditOf(int id) {
  for (const GapEdit& e : kEdits) {
    if (e.number.edit == id) return &e;
  }
  return nullptr;
}

std::intptr_t OnCreateGaps(WindowHandle dialog) {
  services::CentreDialog(dialog);
  OpenGaps().initialising = true;
  const model::Record r = model::TeacherRecord(OpenGaps().teacher);
  for (const GapEdit& e : kEdits) SetUpNumberEdit(dialog, e.number, r[e.byte]);
  const WindowHandle combo = platform::DialogItem(dialog, kGapRespectCombo);
  FillRespectComboWith(combo, kGapRespectWord, kGapRespectModes);
  const bool toSelection = OtherSelectedCount() > 0;
  // The label and both boxes are enabled only when other teachers are selected; OnGapEdit later
  // relies on that state.
  for (int id : {kGapToSelectionLabel, kEdits[0].box, kEdits[1].box}) platform::EnableItem(dialog, id, toSelection);
  OpenGaps().initialising = false;
  return 1;
}

int AcceptGaps(WindowHandle dialog) {
  // The respect word is a general setting and is stored whether or not the teacher's own numbers
  // changed.
  StoreRespectCombo(platform::DialogItem(dialog, kGapRespectCombo), kGapRespectWord);
  const model::Record r = model::TeacherRecord(OpenGaps().teacher);
  for (const GapEdit& e : kEdits) {
    const int value = TypedNumber(dialog, e.number);
    // Unchanged numbers are skipped so that accepting without edits does not mark the data
    // modified here. Writing through r changes the teacher's record directly.
    if (r[e.byte] == value) continue;
    r[e.byte] = static_cast<std::uint8_t>(value);
    MarkModified();
  }
  // Both boxes checked give 3. None gives 0, which still means accepted, while Cancel gives -1.
  return (services::IsItemChecked(dialog, kEdits[1].box) ? 2 : 0) + (services::IsItemChecked(dialog, kEdits[0].box) ? 1 : 0);
}

void OnGapEdit(WindowHandle dialog, const Message& m, const GapEdit& e) {
  if (m.notifyCode == platform::notify::kEditKillFocus) {
    ClampTypedNumber(dialog, e.number);
  } else if (m.notifyCode == platform::notify::kEditChange) {
    platform::InvalidateWindow(m.control);
    // Typing a new maximum also proposes it for the selected teachers, and the user can uncheck
    // the box. A disabled box is left alone, so AcceptGaps cannot report a copy to nobody.
    if (!OpenGaps().initialising && platform::ItemEnabled(dialog, e.box)) services::SetItemChecked(dialog, e.box, true);
  }
}

// A maximum other than "no limit" shows in the colours of values not by default.
std::intptr_t OnControlColourGaps(WindowHandle dialog, platform::ControlColourInfo* info) {
  const GapEdit* e = info == nullptr ? nullptr : GapEditOf(info->controlId);
  return e == nullptr ? 0 : PaintNumberEdit(dialog, e->number, info);
}

std::intptr_t GapProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGaps(m.window);
    case platform::Msg::ControlColour: return OnControlColourGaps(m.window, m.controlColour);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == kAcceptButton) {
        ui::EndChoice(m.window, m.commandId, AcceptGaps(m.window));
      } else if (m.commandId == 2) {
        ui::EndChoice(m.window, m.commandId, -1);
      } else if (const GapEdit* e = GapEditOf(m.commandId)) {
        // The edits commit nothing while typing; the record changes only in AcceptGaps, so Cancel
        // has nothing to undo.
        OnGapEdit(m.window, m, *e);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunPideMxhu1(WindowHandle owner, int teacher) {
  // OnCreateGaps reads the teacher during creation, so the state is replaced before the dialog
  // opens.
  OpenGaps() = {teacher, false};
  const int result = services::RunDialogInModalLevel("PideMxhu1", owner, GapProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
