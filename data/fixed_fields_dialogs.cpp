// The two dialogs of fixed fields and the commands that open them from the
// teachers' data window.
//
// ELIJACAMPOSFIJOS lists the teachers (400) and the 63 fields (200): the
// fields selected are the fixed ones of the teacher on screen, stored when
// another teacher is chosen and on "Aceptar". PONERQUITARCAMPOFIJO picks one
// field of one teacher to put fixed or to remove.
#include <string>
#include <vector>

#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_choice.h"
#include "data/fixed_fields.h"
#include "model/fields/fixed_fields.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/control_fonts.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/text_search_dialog.h"

namespace data {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kFixedFieldList = 200;
constexpr int kFieldCaret = 201;
constexpr int kTeacherList = 400;
constexpr int kTeacherNumber = 401;
constexpr int kTeacherLine = 402;
constexpr int kTeacherSearch = 993;
constexpr int kFieldSearch = 995;
constexpr int kFixedAccept = 1;
constexpr int kFixedCancel = 2;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kAcceptKey = services::KeyCommand(platform::key::kF5);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kTeacherLayout = 170;       // the list layout of the teachers' list
constexpr int kFieldColumnCharacters = 30;
constexpr int kStrNoMarkWarning = 4412;
constexpr int kStrRemoveTitle = 4411;
constexpr int kStrFixedSuffix = 4483;
// A field code of 1 has no row of its own in the list; RowOfCode looks it up as 67 instead.
constexpr int kPreferencesCode = 1;
constexpr int kPreferencesRowCode = 67;
constexpr int kCodeLineLength = 11;

// Counts the no-teacher element 0 as well, so valid teachers run from 1 to the count less one.
int TeacherCount() { return model::ElementCountOfKind(model::kTeachers); }
// The teachers' list leaves out the no-teacher element: row r is display
// position r + 1.
int TeacherOfRow(int row) { return model::ElementAtOrderPosition(model::kTeachers, row + 1); }

void AppendTitle(WindowHandle dialog, const std::string& text) {
  platform::SetWindowTitle(dialog, platform::WindowTitle(dialog) + text);
}

void SetFieldFont(WindowHandle list) { platform::SetControlFont(list, services::ShellState().fonts.listFont); }

// ---- ELIJACAMPOSFIJOS.

int g_currentTeacher = 0;
// The teacher whose marks the field list shows, -1 while it shows none. It tells OnTeacherChosen
// and the accept button whom the current selection belongs to.
int g_shownTeacher = -1;

// Writes all 63 rows, clearing the unselected ones too, so the selection replaces the teacher's
// earlier marks. A teacher out of range, such as the initial -1, is ignored.
void StoreFixedFieldsOfTeacher(int teacher, WindowHandle dialog) {
  if (teacher < 1 || teacher >= TeacherCount()) return;
  const WindowHandle list = platform::DialogItem(dialog, kFixedFieldList);
  for (int row = 0; row < kFixedFieldRows; ++row) {
    if (platform::ListSelected(list, row)) {
      model::SetFieldFixed(teacher, FixedFieldCode(row));
    } else {
      model::ClearFieldFixed(teacher, FixedFieldCode(row));
    }
  }
}

std::string TeacherRowText(int teacher) {
  char text[48] = {};
  if (ui::ListShowsNames(kTeacherLayout)) {
    model::FormatNameLevel(model::kTeachers, teacher, text);
  } else {
    model::FormatCodeLevel(model::kTeachers, teacher, text);
  }
  return platform::Utf8From1252(text);
}

// Rebuilds the rows with the names or codes the layout asks for now. The current row is read
// before the reset, which empties the list, and set again afterwards; the order of the teachers is
// the same, so it is the same teacher.
void FillTeacherList(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kTeacherList);
  const int current = platform::ListCurrent(list);
  platform::ListReset(list);
  SetFieldFont(list);
  platform::SetListColumnWidth(list, ui::ListColumnWidth(kTeacherLayout));
  platform::SetListItemHeight(list, ui::ListRowHeight(kTeacherLayout));
  // With a count of 5, rows 0 to 3 are added, for display positions 1 to 4.
  for (int row = 0; row + 1 < TeacherCount(); ++row) platform::ListAddItem(list, TeacherRowText(TeacherOfRow(row)));
  if (current >= 0) platform::SetListCurrent(list, current);
}

// Sends the dialog the command that a user's choice would cause, so a row set by code goes through
// the same handler as a click.
void NotifySelection(WindowHandle dialog, int listId) {
  platform::SendMsg(dialog, platform::CommandMessage(listId, platform::notify::kListSelChange, platform::DialogItem(dialog, listId)));
}

void OnTeacherChosen(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kTeacherList));
  if (row < 0) return;
  const int teacher = TeacherOfRow(row);
  platform::SetItemInt(dialog, kTeacherNumber, teacher);
  char text[120] = {};
  model::DescribeElementShort(teacher, model::kTeachers, text);
  platform::SetItemText(dialog, kTeacherLine, platform::Utf8From1252(text));
  // Choosing the same teacher again must leave the field list alone, since a reload would replace
  // what has been selected but not yet stored.
  if (teacher == g_shownTeacher) return;
  // The field list still holds the previous teacher's selection here, so it has to be stored
  // before g_shownTeacher changes and the loop below overwrites the rows. On the first choice the
  // previous teacher is -1 and nothing is stored.
  StoreFixedFieldsOfTeacher(g_shownTeacher, dialog);
  g_shownTeacher = teacher;
  const WindowHandle fields = platform::DialogItem(dialog, kFixedFieldList);
  for (int r = 0; r < kFixedFieldRows; ++r) platform::SetListSelected(fields, r, model::IsFieldFixed(teacher, FixedFieldCode(r)) != 0);
}

void OnFieldSelection(WindowHandle dialog) {
  const int caret = platform::ListCaret(platform::DialogItem(dialog, kFixedFieldList));
  // Rows count from 0, the number on screen from 1.
  platform::SetItemInt(dialog, kFieldCaret, caret + 1);
  ui::ShiftSelectRange(dialog, caret, kFixedFieldList);
}

void FindTeacher(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kTeacherList);
  // Row r is display position r + 1, so the current row goes in as a position, and the position
  // found comes back as a row by taking 1 off. A result below 1 keeps the present choice.
  const int position = ui::FindInElementList(dialog, model::kTeachers, platform::ListCurrent(list) + 1);
  if (position < 1) return;
  platform::SetListCurrent(list, position - 1);
  NotifySelection(dialog, kTeacherList);
}

int OnChooseCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  ui::ShowListCountCaptionFor(dialog, kTeacherLayout, false, model::kTeachers);
  AppendTitle(dialog, services::LoadResString(kStrNoMarkWarning));
  const WindowHandle fields = platform::DialogItem(dialog, kFixedFieldList);
  SetFieldFont(fields);
  platform::SetListColumnWidth(fields, kFieldColumnCharacters * ui::ElementLists().charWidth);
  for (int row = 0; row < kFixedFieldRows; ++row) platform::ListAddItem(fields, FixedFieldRowText(row));
  // The variable outlives the dialog. A teacher left over from the last run would make
  // OnTeacherChosen skip loading the marks, or store the still empty selection under that teacher.
  g_shownTeacher = -1;
  FillTeacherList(dialog);
  const int position = model::OrderPositionOf(model::kTeachers, g_currentTeacher);
  // Position 5 selects row 4. Position 1 and anything lower, as for a teacher not in the list,
  // select the first row.
  platform::SetListCurrent(platform::DialogItem(dialog, kTeacherList), position > 1 ? position - 1 : 0);
  // Posted rather than sent, so OnTeacherChosen runs after this method has returned, with both
  // lists filled and a row selected. It then loads the first teacher's marks.
  platform::PostMsg(dialog, platform::CommandMessage(kTeacherList, platform::notify::kListSelChange, platform::DialogItem(dialog, kTeacherList)));
  return 1;
}

// Returns true for a command it has dealt with. Ids it does not know go on to the shared list
// layout commands for the teachers' list.
bool ChooseCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kTeacherList:
      if (m.notifyCode == platform::notify::kListSelChange) OnTeacherChosen(dialog);
      return true;
    case kFixedFieldList:
      if (m.notifyCode == platform::notify::kListSelChange) OnFieldSelection(dialog);
      return true;
    case kSearchKey:
      // One key serves both lists: it searches the fields while their list has the focus, and the
      // teachers otherwise.
      if (platform::FocusedWindow() == platform::DialogItem(dialog, kFixedFieldList)) {
        ui::SearchElementList(dialog, true);
      } else {
        FindTeacher(dialog);
      }
      return true;
    case kTeacherSearch: FindTeacher(dialog); return true;
    case kFieldSearch: ui::SearchElementList(dialog, true); return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    case ui::kCmdToggleNames:
      if (ui::ToggleListNames(dialog, m.commandId, kTeacherLayout) != 0) FillTeacherList(dialog);
      return true;
    case kFixedAccept:
      // The teacher on screen has not been stored by a change of teacher, so this is done while
      // the list can still be read.
      StoreFixedFieldsOfTeacher(g_shownTeacher, dialog);
      platform::EndDialog(dialog, 1);
      return true;
    // Skips the store for the teacher on screen; the stores made on earlier changes of teacher are
    // not taken back.
    case kFixedCancel: platform::EndDialog(dialog, 0); return true;
    default:
      return ui::HandleListLayoutCommandFor(dialog, m.commandId, kTeacherLayout, false, model::kTeachers, kTeacherList, 0) != 0;
  }
}

std::intptr_t ChooseProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnChooseCreate(m.window);
    case Msg::Command: return ChooseCommand(m.window, m) ? 1 : 0;
    default: return 0;
  }
}

// ---- PONERQUITARCAMPOFIJO.

struct PutOrRemove {
  int teacher = 0;
  // The id of the command that opened the dialog; any value other than kPutFixedFieldCommand means
  // removing.
  int mode = 0;
  int currentCode = 0;
};
// The dialog procedure receives nothing but messages, so the arguments wait here:
// RunPutOrRemoveFixedField fills them before the dialog starts and OnPickCreate reads them.
PutOrRemove g_pick;

// Inverse of FixedFieldCode, -1 for a code without a row. Code 1 becomes 67, which stands in the
// last row, 62.
int RowOfCode(int code) {
  if (code == kPreferencesCode) code = kPreferencesRowCode;
  for (int row = 0; row < kFixedFieldRows; ++row) {
    if (FixedFieldCode(row) == code) return row;
  }
  return -1;
}

int OnPickCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  // Has to come before AppendTitle, which adds to whatever title is there; set later, it would
  // wipe out the teacher's code. For putting, the dialog's own title stays.
  if (g_pick.mode != kPutFixedFieldCommand) platform::SetWindowTitle(dialog, services::LoadResString(kStrRemoveTitle));
  char code[16] = {};
  model::FormatCodeSpaceLevel(model::kTeachers, g_pick.teacher, code);
  // Cut while still in code page 1252, where a character is one byte; cutting the UTF-8 text could
  // split a character.
  AppendTitle(dialog, platform::Utf8From1252(std::string(code).substr(0, kCodeLineLength)) +
                          services::LoadResString(kStrNoMarkWarning));
  const WindowHandle list = platform::DialogItem(dialog, kFixedFieldList);
  SetFieldFont(list);
  // Half the client width, so that two columns fit side by side.
  platform::SetListColumnWidth(list, platform::ClientRect(list).right / 2);
  const std::string fixed = services::LoadResString(kStrFixedSuffix);
  for (int row = 0; row < kFixedFieldRows; ++row) {
    const bool isFixed = model::IsFieldFixed(g_pick.teacher, FixedFieldCode(row)) != 0;
    platform::ListAddItem(list, FixedFieldRowText(row) + (isFixed ? fixed : std::string()));
  }
  const int row = RowOfCode(g_pick.currentCode);
  if (row >= 0) {
    platform::SetListCurrent(list, row);
    platform::SetItemInt(dialog, kFieldCaret, row + 1);
  }
  return 1;
}

bool PickCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kFixedFieldList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemInt(dialog, kFieldCaret, platform::ListCurrent(platform::DialogItem(dialog, kFixedFieldList)) + 1);
      }
      return true;
    case kFieldSearch:
    case kSearchKey: ui::SearchElementList(dialog, false); return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    case kFixedAccept:
    // The result is the row itself, counted from 0. Without a selection it is negative, which the
    // caller takes like a cancel.
    case kAcceptKey: platform::EndDialog(dialog, platform::ListCurrent(platform::DialogItem(dialog, kFixedFieldList))); return true;
    // 0 would not do here, as it is the first row.
    case kFixedCancel: platform::EndDialog(dialog, -1); return true;
    default: return false;
  }
}

std::intptr_t PickProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnPickCreate(m.window);
    case Msg::Command: return PickCommand(m.window, m) ? 1 : 0;
    default: return 0;
  }
}

// Turns a dialog that could not be run into the caller's own cancel value, 0 for one dialog and -1
// for the other, so callers need no separate failure case.
int Run(const char* name, WindowHandle owner, platform::DialogProcedure procedure, int failed) {
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  return result == platform::kDialogFailed ? failed : result;
}

}  // namespace

int RunChooseFixedFields(WindowHandle owner, int currentTeacher) {
  // Set before the dialog runs, because OnChooseCreate reads it to select the starting row.
  g_currentTeacher = currentTeacher;
  return Run("ELIJACAMPOSFIJOS", owner, ChooseProcedure, 0);
}

int RunPutOrRemoveFixedField(WindowHandle owner, int teacher, int mode, int currentCode) {
  g_pick = {teacher, mode, currentCode};
  return Run("PONERQUITARCAMPOFIJO", owner, PickProcedure, -1);
}

void FixedFieldsCommand(int id) {
  DataWindowState& w = DataWindow();
  if (w.kind != model::kTeachers) return;
  if (id == kChooseFixedFieldsCommand) {
    RunChooseFixedFields(w.window, w.currentElement);
    return;
  }
  // Element 0 is the no-teacher element and takes no marks. The dialog above needs no such test,
  // since it lets the user choose the teacher and starts on the first row.
  if (w.currentElement <= 0) return;
  // The field under the cursor is offered first. With the cursor on code 1, row 62 is selected,
  // and accepting it marks code 67, not 1.
  const int row = RunPutOrRemoveFixedField(w.window, w.currentElement, id, FieldCodeAtCursor(w.fieldCursor));
  if (row < 0) return;
  if (id == kPutFixedFieldCommand) {
    model::SetFieldFixed(w.currentElement, FixedFieldCode(row));
  } else {
    model::ClearFieldFixed(w.currentElement, FixedFieldCode(row));
  }
}

}  // namespace data
