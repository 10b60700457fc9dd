// ElijaPrIgHor: the teachers that share the current teacher's timetable,
// the most cells they may use and how their gaps count. The opener forms
// the chosen ring.
#include <algorithm>
#include <string>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/model_counts.h"
#include "editors/number_edits.h"
#include "editors/teacher_dialogs.h"
#include "editors/teacher_ring_list.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/period_characters.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Lets the user choose which teachers join the current teacher's ring and packs the typed values
// into one int. RunElijaPrIgHor marks the present ring and sets g_ring, which the handlers share;
// Create fills the controls from the teacher's record, and accepting reads them back. The cells
// and flags bytes are not written by the handlers: only after the dialog has ended, and only when
// the changed bit is set, does FormTeacherRing relink the teachers and store the values through
// the callbacks at the end.
constexpr int kUnitsSource = 101;
constexpr int kMostNeeded = 304;
constexpr int kGapsAsCells = 400;
constexpr int kOneGapSession = 401;
constexpr int kEqualPeriods = 310;
constexpr int kSameTimetableLayout = 24;
constexpr int kCellsByte = 159;
constexpr int kFlagsByte = 155;
// Lies above the cells (bits 0-7) and the flags (bits 8-12), so setting it cannot disturb either
// value.
constexpr int kChangedBit = 0x8000;
constexpr int kStrUnitsFrom = 536;       // "Bloques", 537 "Unidades"
constexpr int kStrTooManyCells = 5378;
constexpr int kStrMoreUnitsThanCells = 5377;
constexpr int kHelpSameTimetable = 31055;
constexpr NumberEdit kCellsEdit{301, 302, 0, 252, 3, -1};
constexpr NumberEdit kAfternoonsEdit{311, 312, 0, 7, 1, -1};

// Must be set before the dialog starts, because the Create, measure and draw handlers all read it.
TeacherRingList g_ring;

// The single-session box counts only with two shifts and with gaps counted as cells. It is
// unticked before it is disabled, so a greyed box never keeps a tick the user cannot remove.
void UpdateGapBoxes(WindowHandle dialog) {
  const bool allowed = TwoShifts() && services::IsItemChecked(dialog, kGapsAsCells);
  if (!allowed) services::SetItemChecked(dialog, kOneGapSession, false);
  platform::EnableItem(dialog, kOneGapSession, allowed);
}

// The largest unit count among the chosen teachers.
void ShowMostNeeded(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  // Starting from 0 makes an empty choice show 0.
  int most = 0;
  for (int row = 1; row < model::ElementCountOfKind(model::kTeachers); ++row) {
    if (platform::ListSelected(list, row)) {
      most = std::max(most, TeacherUnitSum(model::ElementAtOrderPosition(model::kTeachers, row)));
    }
  }
  platform::SetItemInt(dialog, kMostNeeded, most);
}

std::intptr_t OnCreateSameTimetable(WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + DescribedElement(model::kTeachers, g_ring.teacher));
  ui::ShowListCountCaptionFor(dialog, g_ring.layout, false, model::kTeachers);
  FillTeacherRingList(dialog, g_ring);
  const bool fromUnits = model::AreUnitTotalsFromUnits();
  // Extends the text the control already has: string 537 when the totals come from units, 536
  // otherwise.
  platform::SetItemText(dialog, kUnitsSource, platform::ItemText(dialog, kUnitsSource) +
                                                   services::LoadResString(kStrUnitsFrom + (fromUnits ? 1 : 0)));
  const model::Record r = model::TeacherRecord(g_ring.teacher);
  SetUpNumberEdit(dialog, kCellsEdit, r[kCellsByte]);
  // Bit 0 is the gaps box, bit 1 the single-session box and bits 2-4 the afternoons. A flags byte
  // of 0x0D ticks the first box, leaves the second clear and shows 3.
  services::SetItemChecked(dialog, kGapsAsCells, (r[kFlagsByte] & 1) != 0);
  services::SetItemChecked(dialog, kOneGapSession, (r[kFlagsByte] & 2) != 0);
  SetUpNumberEdit(dialog, kAfternoonsEdit, (r[kFlagsByte] >> 2) & 7);
  if (!TwoShifts()) {
    platform::EnableItem(dialog, kAfternoonsEdit.edit, false);
    platform::EnableItem(dialog, kAfternoonsEdit.upDown, false);
  }
  // Both calls read controls, so they come after the boxes are set and the list is filled.
  UpdateGapBoxes(dialog);
  ShowMostNeeded(dialog);
  return 1;
}

// The chosen teachers may use the cells asked for: a number of cells as
// large as the week, or a teacher with more units than cells, asks first.
bool MayAccept(WindowHandle dialog, int cells) {
  // With one row or none chosen there is no shared timetable, so neither question is put.
  if (SelectedRingRows(dialog) <= 1) return true;
  if (cells >= model::CellsPerWeek() && services::AskContinueById(kStrTooManyCells, '\n') != platform::kAnswerYes) {
    return false;
  }
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  for (int row = 0; row < model::ElementCountOfKind(model::kTeachers); ++row) {
    const int t = model::ElementAtOrderPosition(model::kTeachers, row);
    // Only the first teacher over the limit, in list order, is asked about, and that answer
    // settles the matter. With 20 cells and teachers needing 18, 22 and 25, the question names the
    // one with 22.
    if (!platform::ListSelected(list, row) || TeacherUnitSum(t) <= cells) continue;
    const std::string line = "El profesor: " + ElementLineText(model::kTeachers, t);
    return services::AskYesNoWithLines(kStrMoreUnitsThanCells, services::kStyleQuestion, 0, line) == platform::kAnswerYes;
  }
  return true;
}

// The result: the cells in bits 0-7, the flags in bits 8-12, bit 15 when
// anything changed; -2 keeps the dialog open.
int AcceptSameTimetable(WindowHandle dialog) {
  const int cells = TypedNumber(dialog, kCellsEdit);
  if (!MayAccept(dialog, cells)) return -2;
  const model::Record r = model::TeacherRecord(g_ring.teacher);
  int flags = services::IsItemChecked(dialog, kGapsAsCells) ? 1 : 0;
  // Without two shifts, bits 1-4 stay 0 whatever the record held. A record with 0x0D then yields
  // flags 1, which counts as a change below.
  if (TwoShifts()) {
    if (flags != 0 && services::IsItemChecked(dialog, kOneGapSession)) flags |= 2;
    flags |= TypedNumber(dialog, kAfternoonsEdit) << 2;
  }
  // 25 cells with flags 0x0D give 0x0D19, or 0x8D19 once the changed bit is added.
  int result = cells | (flags << 8);
  // The mask leaves bits 5-7 of the record's byte out of the comparison, since this dialog does
  // not edit them.
  if (cells != r[kCellsByte] || flags != (r[kFlagsByte] & 0x1F)) result |= kChangedBit;
  // Kept as a separate test so that the call is made even when the values above already differ.
  if (AddChosenMarks(dialog)) result |= kChangedBit;
  return result;
}

std::intptr_t OnCommandSameTimetable(WindowHandle dialog, const Message& m) {
  if (m.commandId == 1 || m.commandId == kAcceptButton) {
    const int result = AcceptSameTimetable(dialog);
    if (result != -2) ui::EndChoice(dialog, m.commandId, result);
  } else if (m.commandId == 2) {
    ui::EndChoice(dialog, m.commandId, -1);
  } else if (m.commandId == kEqualPeriods) {
    setup::RunEqualHoursDialog(dialog);
    // Makes this dialog the active one again after the nested dialog has returned.
    services::ShellState().activeDialog = dialog;
  } else if (m.commandId == kGapsAsCells) {
    UpdateGapBoxes(dialog);
  } else if (m.commandId == kCellsEdit.edit && m.notifyCode == platform::notify::kEditKillFocus) {
    // Clamping waits until the edit loses focus, so a half-typed number is left alone.
    ClampTypedNumber(dialog, kCellsEdit);
  } else if (m.commandId == kAfternoonsEdit.edit && m.notifyCode == platform::notify::kEditKillFocus) {
    ClampTypedNumber(dialog, kAfternoonsEdit);
  } else if (m.commandId == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (TeacherRingListCommand(dialog, m, g_ring)) {
    if (m.commandId == kListControl) ShowMostNeeded(dialog);
  } else {
    return 0;
  }
  return 1;
}

std::intptr_t SameTimetableProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSameTimetable(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, g_ring.layout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTeacherRingRow(*m.drawItem, g_ring);
      return 1;
    case platform::Msg::Command: return OnCommandSameTimetable(m.window, m);
    default: return 0;
  }
}

// FormTeacherRing's callbacks work with teacher numbers, while the link is set on a record; this
// joins the two.
void LinkSameTimetable(int teacher, int next) { model::SetTeacherSameTimetableNext(model::TeacherRecord(teacher), next); }

// Carries the packed result to GiveSameTimetableValues, whose only argument is a teacher.
int g_result = 0;

// Replaces the low five flag bits and keeps the upper three: a byte of 0xE2 given flags 0x0D
// becomes 0xED. The mask after the shift also drops the changed bit.
void GiveSameTimetableValues(int teacher) {
  const model::Record r = model::TeacherRecord(teacher);
  r[kCellsByte] = static_cast<std::uint8_t>(g_result & 0xFF);
  r[kFlagsByte] = static_cast<std::uint8_t>((r[kFlagsByte] & ~0x1F) | ((g_result >> 8) & 0x1F));
}

}  // namespace

int RunElijaPrIgHor(WindowHandle owner, int teacher) {
  MarkTeacherRing(teacher, model::NextSameTimetableTeacher);
  g_ring = {teacher, kSameTimetableLayout};
  int result = services::RunDialogWithHelp("ElijaPrIgHor", owner, SameTimetableProcedure, kHelpSameTimetable);
  if (result == platform::kDialogFailed) result = -1;
  // The sign test is needed as well as the bit test, because -1 has bit 15 set and a cancelled
  // dialog would otherwise look like a change.
  if (result > 0 && (result & kChangedBit) != 0) {
    MarkModified();
    // Has to be set before FormTeacherRing, whose value callback reads it.
    g_result = result;
    FormTeacherRing(model::UnlinkSameTimetableTeacher, LinkSameTimetable, GiveSameTimetableValues);
  }
  return result;
}

}  // namespace editors
