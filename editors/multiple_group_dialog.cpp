// A multiple group (PideGrupoMultiple): whether the group takes several
// classes at once, how many, and the maximum of its cells. Making it multiple
// gives it an extra group record for its cell counts; making it ordinary
// takes that record away.
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/number_edits.h"
#include "editors/room_conditions.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/relations/relations_multiple.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits the multiple setting of one group, whose number is kept in EditedMultiple while the dialog
// is open. ChooseMultipleGroup sets that number and runs the dialog, the create handler loads the
// fields from the group record, and AcceptMultiple writes them back through StoreMultiple or
// StoreOrdinary according to the radio buttons. The model is left alone until the dialog is
// accepted.
constexpr int kMultipleDescription = 98;
constexpr int kMultipleNo = 600;
constexpr int kMultipleYes = 601;
constexpr int kMultipleHelpTopic = 31138;
constexpr int kNoCellLimit = 252;
constexpr NumberEdit kClasses{31, 131, 1, 255, 3, 1};
constexpr NumberEdit kMultipleCells{32, 132, 1, kNoCellLimit, 3, kNoCellLimit};
// Shown and enabled only for a multiple group.
constexpr int kMultipleOnly[] = {100, 101, 131, 132, 31, 32, 198, 199};
constexpr int kMultipleMaxGroupRows = model::kMaxMultipleRows - 1;
constexpr int kStrSeparatedNotMultiple = 5354;
constexpr int kGroupFlagsByte = 184;
constexpr int kMaxCellsByte = 151;

int& EditedMultiple() {
  static int group = 0;
  return group;
}

// The maximum lives in one byte of the record; the edit's upper limit of 252 fits it.
void SetMaxCells(model::Record r, int cells) { r[kMaxCellsByte] = static_cast<std::uint8_t>(cells); }

// Brings a stored value into the range of its edit. An ordinary group has 0 classes, which
// kClasses with its low limit of 1 shows as 1.
int Clamped(int value, const NumberEdit& e) { return value < e.low ? e.low : value > e.high ? e.high : value; }

bool MultipleChecked(WindowHandle dialog) { return platform::ItemCheck(dialog, kMultipleYes) == platform::CheckState::Checked; }

void EnableMultipleGroupFields(WindowHandle dialog) {
  const bool multiple = MultipleChecked(dialog);
  for (int id : kMultipleOnly) platform::EnableItem(dialog, id, multiple);
}

void OnCreateMultiple(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const model::ConstRecord r = model::GroupRecord(EditedMultiple());
  char line[100] = {};
  model::DescribeElementLine(EditedMultiple(), model::kGroups, line);
  platform::SetItemText(dialog, kMultipleDescription, platform::Utf8From1252(line));
  platform::CheckRadioItem(dialog, kMultipleNo, kMultipleYes, model::GroupMultiple(r) != 0 ? kMultipleYes : kMultipleNo);
  SetUpNumberEdit(dialog, kClasses, Clamped(model::GroupMultiple(r), kClasses));
  SetUpNumberEdit(dialog, kMultipleCells, Clamped(model::GroupMaxMultipleCells(r), kMultipleCells));
  // Comes after the radio button has been set, because the enabling reads that button.
  EnableMultipleGroupFields(dialog);
}

// Group rows (groups plus the rows of the multiple groups) as the check of
// every multiple group counts them, its notices taken as shown.
int GroupRows() {
  int flags = ~0;
  return model::CheckMultipleGroups(&flags);
}

void StoreMultiple(WindowHandle dialog) {
  const int group = EditedMultiple();
  const model::Record r = model::GroupRecord(group);
  const int classes = TypedNumber(dialog, kClasses);
  const int cells = TypedNumber(dialog, kMultipleCells);
  const int old = model::GroupMultiple(r);
  // With the number of classes unchanged, the group rows stay as they are and only the maximum can
  // differ, so the model is marked modified just for a real change.
  if (classes == old) {
    if (cells != model::GroupMaxMultipleCells(r)) {
      SetMaxCells(r, cells);
      MarkModified();
    }
  } else if (GroupRows() + classes - old > kMultipleMaxGroupRows) {
    services::ShowErrorById(model::kTooManyMultipleGroupsMessage);
  } else {
    MarkModified();
    model::SetMultipleGroup(group, classes);
    // The record is looked up again after SetMultipleGroup, which can add or remove group records,
    // instead of relying on r across that call.
    SetMaxCells(model::GroupRecord(group), cells);
  }
  // Both checks run whichever branch was taken, and so see the group as it now stands in the
  // model.
  CheckMultipleGroupCounts(group);
  model::CheckDisjointMultipleGroup(group);
}

void StoreOrdinary() {
  const int group = EditedMultiple();
  // A group that is already ordinary is left untouched and the model is not marked modified.
  if (model::GroupMultiple(model::GroupRecord(group)) == 0) return;
  MarkModified();
  int flags = 0;
  // Runs while the group still has its number of classes; the next call sets that to 0.
  model::CheckMultipleGroup(group, &flags);
  model::SetMultipleGroup(group, 0);
  // Puts the maximum back to the no-limit value, so no earlier limit stays behind on the ordinary
  // group.
  SetMaxCells(model::GroupRecord(group), kNoCellLimit);
}

void AcceptMultiple(WindowHandle dialog, int command) {
  // Bit 0 of the flags byte is cleared on acceptance for both answers, before either store
  // function runs; cancelling leaves it as it was.
  model::GroupRecord(EditedMultiple())[kGroupFlagsByte] &= ~1;
  if (MultipleChecked(dialog)) {
    StoreMultiple(dialog);
  } else {
    StoreOrdinary();
  }
  ui::EndChoice(dialog, command, 1);
}

std::intptr_t MultipleGroupProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateMultiple(dialog); return 1;
    case platform::Msg::ControlColour: return PaintNumberEdit(dialog, kMultipleCells, m.controlColour);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kMultipleNo:
        case kMultipleYes: EnableMultipleGroupFields(dialog); return 1;
        case 31:
        case 32: {
          const NumberEdit& e = m.commandId == 31 ? kClasses : kMultipleCells;
          // The value is brought into range when the edit loses the focus, not while typing, so a
          // number may be out of range for a moment. Each change repaints the edit, which lets
          // PaintNumberEdit choose its colours for the new text.
          if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, e);
          if (m.notifyCode == platform::notify::kEditChange) platform::InvalidateWindow(platform::DialogItem(dialog, e.edit));
          return 1;
        }
        case 1:
        case kAcceptButton: AcceptMultiple(dialog, m.commandId); return 1;
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Gives 1 after acceptance and -1 when the group is refused, the dialog is cancelled or it cannot
// be opened. A group with a nonzero field 178 is refused before EditedMultiple changes.
int ChooseMultipleGroup(WindowHandle owner, int group) {
  if (model::GetGroupField178(group) != 0) {
    services::ShowNoticeById(kStrSeparatedNotMultiple);
    return -1;
  }
  EditedMultiple() = group;
  const int result = services::RunDialogWithHelp("PideGrupoMultiple", owner, MultipleGroupProcedure, kMultipleHelpTopic);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
