// The department that teaches a subject (ElijaDepar) or several departments
// (ElijaDepas): the teachers' levels, then "several" (63) and "none" (64).
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/list_rows.h"
#include "model/fields/field_formatters.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// The ids below exist in both templates. 111 and 112 are hidden when a single department is asked
// for.
constexpr int kDepartmentRowNumber = 100;
constexpr int kSetAsTeaching = 111;
constexpr int kSubjectsFirst = 112;
// Rows 0 to 62 take their text from the level names and rows 63 and 64 are the two extra labels,
// 65 in all. The marks written on Accept cover the same rows.
constexpr int kDepartments = 65;
constexpr int kLevelLabels = 63;
constexpr int kDepartmentColumnCharacters = 45;
constexpr int kDepartmentNameColumn = 7;

// The arguments of the running call, kept outside it because the dialog procedure receives only
// messages. An initial row outside 0..64, such as the default -2, leaves the list without a
// selection.
struct DepartmentChoice {
  bool several = false;
  int initial = -2;
};

// One instance serves both templates, so it describes one run at a time and ChooseDepartment
// overwrites it at each call.
DepartmentChoice& OpenDepartment() {
  static DepartmentChoice choice;
  return choice;
}

// The row's type-ahead letter: the label's first character.
std::string RowLetter(int row) {
  // The two rows after the levels have fixed letters, so no name is formatted for them.
  if (row == kLevelLabels) return "V";
  if (row == kLevelLabels + 1) return "N";
  char text[64] = {};
  model::FormatDepartmentName(row, text, 1);
  // An empty name gives a blank, so that the row still gets a string of one character.
  return platform::Utf8From1252(std::string(1, text[0] == '\0' ? ' ' : text[0]));
}

// Sets up either template from OpenDepartment, which must be filled before the dialog runs.
void OnCreateDepartment(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const WindowHandle list = ListControl(dialog);
  platform::SetListItemHeight(list, ui::ElementLists().textHeight);
  platform::SetListColumnWidth(list, kDepartmentColumnCharacters * ui::ElementLists().charWidth);
  // The list holds only the type-ahead letters. The full names are formatted again by
  // DrawDepartment each time a row is painted.
  for (int row = 0; row < kDepartments; ++row) platform::ListAddItem(list, RowLetter(row));
  if (!OpenDepartment().several) {
    platform::ShowItem(dialog, kSetAsTeaching, false);
    platform::ShowItem(dialog, kSubjectsFirst, false);
  }
  const int initial = OpenDepartment().initial;
  if (initial >= 0 && initial < kDepartments) {
    // A list with several selections keeps selection and caret apart, so both are set. The single
    // list has just a current row.
    if (OpenDepartment().several) {
      platform::SetListSelected(list, initial, true);
      platform::SetListCaret(list, initial);
    } else {
      platform::SetListCurrent(list, initial);
    }
    // Rows count from 0 and the label from 1: row 4 is shown as 5.
    platform::SetItemInt(dialog, kDepartmentRowNumber, initial + 1);
  }
  // Each negative initial row becomes -1 here. The count is read after the initial row was
  // selected, so in the list for several it includes that row.
  ui::ElementLists().shift = {initial >= 0 ? initial : -1, platform::ListSelectedCount(list)};
}

// Paints a row in two columns: the first six characters at the left edge, the rest seven character
// widths further on. With a width of 8 the second part starts 56 pixels in. A text of six
// characters or fewer has no second part.
void DrawDepartment(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= kDepartments) return;
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? kHighlightColours : kWindowColours);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  char text[80] = {};
  const std::string full(text, static_cast<std::size_t>(model::FormatDepartmentName(item.item, text, 1)));
  canvas.TextOut(item.rect.left, item.rect.top, platform::Utf8From1252(full.substr(0, 6)));
  if (full.size() > 6) {
    canvas.TextOut(item.rect.left + kDepartmentNameColumn * ui::ElementLists().charWidth, item.rect.top,
                   platform::Utf8From1252(full.substr(6)));
  }
}

// The chosen department, or for several the number chosen, their marks
// (entries 0..64 of ElementMarkArray) set to 1 and the others to 0.
int AcceptedDepartment(WindowHandle dialog) {
  const WindowHandle list = ListControl(dialog);
  // The marks are left alone when one department is chosen.
  if (!OpenDepartment().several) return platform::ListCurrent(list);
  std::uint8_t* marks = model::ElementMarkArray();
  int chosen = 0;
  // Each row is written, so marks left by an earlier choice do not survive. Rows 3 and 10 selected
  // give 2; nothing selected gives 0, which differs from the -1 of Cancel.
  for (int row = 0; row < kDepartments; ++row) {
    marks[row] = platform::ListSelected(list, row) ? 1 : 0;
    chosen += marks[row];
  }
  return chosen;
}

void OnDepartmentSelectionChange(WindowHandle dialog) {
  const WindowHandle list = ListControl(dialog);
  int row = platform::ListCurrent(list);
  // With several selections the row meant is the one under the caret, and it also ends the range
  // that a Shift selection extends.
  if (OpenDepartment().several) {
    row = platform::ListCaret(list);
    ui::ShiftSelectRange(dialog, row, kListControl);
  }
  platform::SetItemInt(dialog, kDepartmentRowNumber, row + 1);
}

std::intptr_t DepartmentProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateDepartment(dialog); return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawDepartment(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kListControl:
          if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
            // A double click passes through here too, so the range and the row number are up to
            // date before the next step reads the selection and ends the dialog.
            OnDepartmentSelectionChange(dialog);
          }
          if (m.notifyCode == platform::notify::kListDoubleClick) ui::EndChoice(dialog, kAcceptButton, AcceptedDepartment(dialog));
          return 1;
        case 1:
        case kAcceptButton: ui::EndChoice(dialog, m.commandId, AcceptedDepartment(dialog)); return 1;
        // Cancel does not call AcceptedDepartment, so the element marks keep their contents.
        case 2: ui::EndChoice(dialog, m.commandId, -1); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Returns the row, or the number of rows for several. Cancel and a dialog that could not be run
// both give -1.
int ChooseDepartment(WindowHandle owner, int initial, bool several) {
  // Has to come before the run, because the dialog reads it while it is being created.
  OpenDepartment() = {several, initial};
  const int result = services::RunDialogInModalLevel(several ? "ElijaDepas" : "ElijaDepar", owner, DepartmentProcedure);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace editors
