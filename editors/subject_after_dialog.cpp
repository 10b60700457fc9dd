// ElijaAsiPost: the subject whose classes must follow a subject's, chosen
// among the subjects the caller allows, with how they follow ("Clases
// día", "Hora a hora", "Toda") and the respect word of positions.
#include <algorithm>
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/tutor_dialogs.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Shows the subjects in display order with a final "No" row and returns the chosen one packed with
// the way it follows. The caller prepares two pieces of shared state: the mark array, where a
// nonzero mark allows a subject, and conditionElementIndex, the edited subject, whose present link
// sets the radio buttons. Clicks in the list and numbers typed in the box both lead to ShowRow,
// which keeps the labels in step. The respect word is stored on acceptance, while the link itself
// is left to the caller.
constexpr int kAfterRowNumber = 100;
constexpr int kItemCount = 102;
constexpr int kChosenSubject = 103;
constexpr int kChosenLink = 104;
constexpr int kGoToEdit = 31;
constexpr int kGoToUpDown = 32;
constexpr int kClassesOfTheDay = 500;
constexpr int kHourByHour = 501;
constexpr int kWhole = 502;
constexpr int kAfterRespectCombo = 2018;
constexpr int kAfterRespectWord = 18;
constexpr int kListLayout = 12;
// Both flags share the result with the subject index, so indexes must stay below 0x2000 to leave
// these bits free.
constexpr int kHourByHourBit = 0x4000;
constexpr int kWholeBit = 0x2000;
// Shared by three outcomes: a subject that is not allowed, cancelling, and a dialog that failed.
constexpr int kNotAllowed = -2;

int Subjects() { return model::ElementCountOfKind(model::kSubjects); }
bool AllowedAfter(int subject) { return model::ElementMarkArray()[subject] != 0; }

std::string DescribedSubject(int subject) {
  char text[100] = {};
  model::DescribeElementShort(subject, model::kSubjects, text);
  return platform::Utf8From1252(text);
}

// Shows the link stored in the listed subject's own record, not the link being edited.
std::string LinkText(int subject) {
  char text[32] = {};
  model::FormatUnitEntryTag(model::SubjectPosterior(model::SubjectRecord(subject)), text);
  return platform::Utf8From1252(text);
}

void ShowRow(WindowHandle dialog) {
  // A negative row means nothing is current: for -1 the counter starts at 0 and both labels go
  // blank. The "No" row, at index Subjects(), blanks the labels too but keeps its number.
  const int row = platform::ListCurrent(ListControl(dialog));
  const int rows = platform::ListCount(ListControl(dialog));
  platform::SetItemText(dialog, kAfterRowNumber, std::to_string(row + 1) + "/" + std::to_string(rows));
  const bool subject = row >= 0 && row < Subjects();
  // Rows follow the display order, so the row must be translated to a subject index before the
  // model is asked about it.
  const int element = subject ? model::ElementAtOrderPosition(model::kSubjects, row) : -1;
  platform::SetItemText(dialog, kChosenSubject, subject ? DescribedSubject(element) : std::string());
  platform::SetItemText(dialog, kChosenLink, subject ? LinkText(element) : std::string());
}

void SelectRow(WindowHandle dialog, int row) {
  // Once filled, the list holds at least the "No" row, so the upper bound does not fall below 0.
  // ShowRow is called directly so that the labels follow a selection made by code.
  platform::SetListCurrent(ListControl(dialog), std::clamp(row, 0, platform::ListCount(ListControl(dialog)) - 1));
  ShowRow(dialog);
}

std::intptr_t OnCreateAfter(WindowHandle dialog, int position) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  ui::ElementLists().context = {kListLayout, kListControl, model::kSubjects};
  DisableElementNavigation(dialog);
  const int subject = Editors().conditionElementIndex;
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementLineText(model::kSubjects, subject));
  ui::ShowListCountCaptionFor(dialog, kListLayout, false, model::kSubjects);
  platform::SetListItemHeight(ListControl(dialog), ui::ListRowHeight(kListLayout));
  ui::FillElementList(ListControl(dialog), model::kSubjects, kListLayout);
  // Added after the subjects, so its row index equals Subjects(); drawing, labels and acceptance
  // recognise it by that.
  platform::ListAddItem(ListControl(dialog), "No");
  platform::SetItemInt(dialog, kItemCount, Subjects() + 1);
  platform::SetEditLimit(platform::DialogItem(dialog, kGoToEdit), 4);
  const WindowHandle upDown = platform::DialogItem(dialog, kGoToUpDown);
  platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kGoToEdit));
  // The arrows stop at the last subject, but a typed number may go one further. With 30 subjects
  // the arrows cover 1 to 30, while typing 31 or more selects "No".
  platform::SetUpDownRange(upDown, 1, std::max(Subjects(), 1));
  // position counts in display order, as the rows do; a negative one starts at the first row.
  const int row = position >= 0 ? std::clamp(position, 0, Subjects() - 1) : 0;
  platform::SetUpDownPosition(upDown, row + 1);
  SelectRow(dialog, row);
  const int link = subject >= 0 ? model::SubjectPosterior(model::SubjectRecord(subject)) : 0;
  // Hour by hour wins if both bits are set. Neither bit means classes of the day, which is also
  // the starting choice without an edited subject.
  const int radio = (link & kHourByHourBit) != 0 ? kHourByHour : (link & kWholeBit) != 0 ? kWhole : kClassesOfTheDay;
  platform::CheckRadioItem(dialog, kClassesOfTheDay, kWhole, radio);
  FillRespectCombo(platform::DialogItem(dialog, kAfterRespectCombo), kAfterRespectWord, false);
  platform::GiveFocus(ListControl(dialog));
  // By the Windows rule for creating dialogs, 0 says that the focus has already been placed, so it
  // stays on the list.
  return 0;
}

// The chosen subject with how it follows; -2 for a subject not allowed, the
// number of subjects for "No", -1 for nothing chosen.
int AcceptedAfter(WindowHandle dialog) {
  // Stored ahead of the checks, so the respect word is kept even when the result is -1 or -2.
  StoreRespectCombo(platform::DialogItem(dialog, kAfterRespectCombo), kAfterRespectWord);
  const int row = platform::ListCurrent(ListControl(dialog));
  if (row < 0) return -1;
  // The count lies one past the last index, so it cannot be mistaken for a subject.
  if (row >= Subjects()) return Subjects();
  const int subject = model::ElementAtOrderPosition(model::kSubjects, row);
  if (!AllowedAfter(subject)) return kNotAllowed;
  // Subject 12 becomes 12 | 0x4000 = 16396 hour by hour, 12 | 0x2000 = 8204 as a whole, and plain
  // 12 for classes of the day.
  if (platform::ItemCheck(dialog, kHourByHour) == platform::CheckState::Checked) return subject | kHourByHourBit;
  if (platform::ItemCheck(dialog, kWhole) == platform::CheckState::Checked) return subject | kWholeBit;
  return subject;
}

void OnGoTo(WindowHandle dialog) {
  bool ok = false;
  const int number = platform::ItemInt(dialog, kGoToEdit, &ok);
  // A text that gives no number, such as an empty box, leaves the selection alone. Numbers count
  // from 1 and rows from 0, hence the subtraction after clamping.
  if (ok) SelectRow(dialog, std::clamp(number, 1, platform::ListCount(ListControl(dialog))) - 1);
}

std::intptr_t OnCommandAfter(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kListControl:
      if (m.notifyCode == platform::notify::kListSelChange) ShowRow(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) {
        ShowRow(dialog);
        const int row = platform::ListCurrent(ListControl(dialog));
        // A double click on a subject that is not allowed is ignored and the dialog stays open,
        // whereas the accept button ends the choice with -2 for the same row.
        if (row >= 0 && (row >= Subjects() || AllowedAfter(model::ElementAtOrderPosition(model::kSubjects, row)))) {
          ui::EndChoice(dialog, m.commandId, AcceptedAfter(dialog));
        }
      }
      return 1;
    case kGoToEdit:
      if (m.notifyCode == platform::notify::kEditChange) OnGoTo(dialog);
      return 1;
    case 1:
    case kAcceptButton: ui::EndChoice(dialog, m.commandId, AcceptedAfter(dialog)); return 1;
    case 2: ui::EndChoice(dialog, m.commandId, kNotAllowed); return 1;
    case kSearchButton:
    case kSearchKey: ui::SelectListItemByKey(dialog, kListControl, model::kSubjects, false); return 1;
    case kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default:
      if (Editors().elementDialogIndex < 0) ui::HandleListLayoutCommand(dialog, m.commandId, kListLayout, false);
      return 1;
  }
}

void DrawAfter(const platform::DrawItemInfo& item) {
  // The "No" row has no subject behind it and is drawn as plain text. Subject rows carry the flag
  // for greying unmarked ones, in line with the marks that AllowedAfter tests.
  if (item.item >= Subjects()) {
    ui::DrawListItem(item, kTextRowFlags, ui::kColourBySelection);
    return;
  }
  ui::DrawElementItem(item, model::kSubjects | ui::kRowGreyUnmarked, ui::kColourBySelection, ui::kViewDialogs,
                      ui::ListRowWord(kListLayout), 0);
}

std::intptr_t SubjectAfterProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAfter(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kListLayout, 0);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawAfter(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnCommandAfter(m.window, m);
    default: return 0;
  }
}

}  // namespace

// partnerPosition is a position in display order and reaches creation as its parameter. Returns a
// subject index with its flag, the subject count for "No", -1 for nothing chosen, or -2.
int RunElijaAsiPost(WindowHandle owner, int partnerPosition) {
  const int result = services::RunDialogWithHelp("ElijaAsiPost", owner, SubjectAfterProcedure, 31083, partnerPosition);
  return result == platform::kDialogFailed ? kNotAllowed : result;
}

}  // namespace editors
