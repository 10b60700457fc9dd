// The choice of the fields to edit together, in SELECCIONACAMPOEDITAAGA
// (subjects, groups, rooms) or SELECCIONACAMPOEDITAP (teachers): the user
// adds fields of the kind's list to "A editar" in the order the table will
// show them. It runs over the kind's offered fields starting from the
// chosen-field list, or over the whole field list starting from the stored
// list.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "editors/chosen_list_buttons.h"
#include "editors/data_window_host.h"
#include "editors/dialog_controls.h"
#include "editors/editors.h"
#include "editors/field_availability.h"
#include "editors/field_helpers.h"
#include "editors/field_selection_editing.h"
#include "model/fields/element_criteria.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"

namespace editors::byselection {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs a modal dialog in which the user builds an ordered list of fields. Its state is the single
// Choice behind C(), which RunChoice resets, so only one such dialog can run at a time. Rows of
// the field list equal positions in the kind's list, and rows of the chosen list run parallel to
// C().positions, so whatever adds or removes a field must change both. After a positive result
// ChosenCodes turns the positions into codes, and only then are the lasting lists replaced; a
// cancelled dialog leaves them as they were.
constexpr int kFieldNumber = 199;
constexpr int kFields = 200;
constexpr int kChosenNumber = 201;
constexpr int kChosen = 202;
constexpr int kRemoveCaret = 203;
constexpr int kRemoveAll = 204;
constexpr int kAddAll = 97;
constexpr int kModified = 98;
constexpr int kAccept = 99;
constexpr int kCancel = 2;
constexpr int kStrChosenAlready = 286;  // "Este campo está ya seleccionado"
constexpr int kStrInsert = 4995;        // "¿Insertar campo?"
constexpr int kHelpOffered = 31175;
constexpr int kHelpWholeList = 31181;

struct Choice {
  int kind = 0;
  bool wholeList = false;       // every field of the list, from the stored list
  std::vector<int> positions;   // the chosen positions in the kind's field list
};
Choice& C() {
  static Choice choice;
  return choice;
}

// Depends on C().kind, so the choice must be set up before this is called.
std::span<const std::uint8_t> Fields() { return model::ElementFieldList(C().kind); }

int RowCount() {
  const int all = static_cast<int>(Fields().size());
  // The kind indexes an array of four, so it must be 0 to 3. For kind 0 a list of 40 fields would
  // show 25 rows, or all 40 from the stored list.
  return C().wholeList ? all : std::min(kOfferedPositions[C().kind], all);
}

bool Choosable(int position) {
  const int code = Fields()[static_cast<std::size_t>(position)];
  // The ',' and ';' entries can't be chosen but still get a row, which keeps row and position
  // equal.
  return code != ',' && code != ';' && !IsFieldUnavailable(C().kind, code);
}

std::string RowText(int position) {
  const int code = Fields()[static_cast<std::size_t>(position)];
  // Among the offered fields, the teachers' field 16 shows a label composed for the day conditions
  // instead of its own.
  if (!C().wholeList && C().kind == model::kTeachers && code == kDayConditionsField) {
    return ComposeDayConditionsLabel();
  }
  return FieldLabelWithoutColon(C().kind, position);
}

WindowHandle Item(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// Adds the position to "A editar": before the selected row of it after a
// Yes to "¿Insertar campo?", at the end after No or without a selected row.
// 1 added, 0 refused (chosen already, or Cancel).
int AddChosenField(WindowHandle dialog, int position) {
  std::vector<int>& chosen = C().positions;
  if (std::find(chosen.begin(), chosen.end(), position) != chosen.end()) {
    services::ShowErrorById(kStrChosenAlready);
    return 0;
  }
  const WindowHandle list = Item(dialog, kChosen);
  // The end is the default; only a Yes moves the place to the selected row.
  int at = static_cast<int>(chosen.size());
  const int row = platform::ListCurrent(list);
  if (row >= 0) {
    const int answer = services::AskYesNoCancelById(kStrInsert, services::kStyleYesNoCancel | services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return 0;
    if (answer == platform::kAnswerYes) at = row;
  }
  chosen.insert(chosen.begin() + at, position);
  // The vector has already grown by one here. With three fields chosen before, at = 3 is the new
  // last index and -1 appends the row, while at = 1 inserts at row 1.
  platform::ListInsertItem(list, at == static_cast<int>(chosen.size()) - 1 ? -1 : at, RowText(position));
  // Without a selected row the next field goes to the end unasked, so adding many fields asks once
  // at most.
  platform::SetListCurrent(list, -1);
  EnableListDialogButtons(dialog);
  return 1;
}

void AddCaretRow(WindowHandle dialog) {
  const int position = platform::ListCurrent(Item(dialog, kFields));
  // ListCurrent is negative without a current row, and that must not reach Choosable, which uses
  // it as an index.
  if (position >= 0 && Choosable(position)) AddChosenField(dialog, position);
}

// "Todos" adds every choosable field not chosen yet; "Modificados" those that
// some element holds with another value than the default, up to the
// preference field. Both stop at the first refusal.
void AddMany(WindowHandle dialog, bool modifiedOnly) {
  // A reference to the list that AddChosenField extends, so the search below also sees fields
  // added during this loop.
  const std::vector<int>& chosen = C().positions;
  for (int position = 0; position < RowCount(); ++position) {
    const int code = Fields()[static_cast<std::size_t>(position)];
    // The count over the elements comes last, so it runs only for fields that could be added.
    const bool wanted = Choosable(position) && std::find(chosen.begin(), chosen.end(), position) == chosen.end() &&
                        (!modifiedOnly || model::MarkElementsByCriterion(C().kind, code, 0, 0) > 0);
    // Fields already chosen are filtered out above, so a refusal here is a Cancel at the question.
    // Fields added before it stay.
    if (wanted && AddChosenField(dialog, position) == 0) return;
    // Tested after the adding, so the preference field itself can still be added.
    if (modifiedOnly && code == kPreferenceField) return;
  }
}

void RemoveCaretRow(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kChosen);
  const int row = platform::ListCurrent(list);
  if (row >= 0) {
    // The row and the position go together; dropping just one would make later inserts and
    // removals hit the wrong field.
    platform::ListDeleteItem(list, row);
    C().positions.erase(C().positions.begin() + row);
  }
  EnableListDialogButtons(dialog);
  platform::GiveFocus(list);
}

void RemoveAll(WindowHandle dialog) {
  platform::ListReset(Item(dialog, kChosen));
  C().positions.clear();
  EnableListDialogButtons(dialog);
}

void DrawFieldRow(const platform::DrawItemInfo& item) {
  // An empty list can ask for drawing with item -1, which has no text.
  if (item.item < 0) return;
  platform::Canvas& c = *item.canvas;
  c.SelectFont(services::ShellState().fonts.listFont);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // The row number serves as the position here, which holds in the field list alone; in the chosen
  // list it would look up another field.
  const bool grey = item.controlId == kFields && !Choosable(item.item);
  c.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                            : platform::SysColour::Window)));
  c.SetBackMode(platform::BackMode::Transparent);
  // Grey comes before the highlight colour, so a field that can't be chosen still looks so under
  // the caret.
  c.SetTextColour(platform::SystemColour(grey       ? platform::SysColour::GreyText
                                         : selected ? platform::SysColour::HighlightText
                                                    : platform::SysColour::WindowText));
  c.TextOut(item.rect.left + 2, item.rect.top, platform::ListItemText(item.control, item.item));
}

std::intptr_t OnCreateFieldsChoice(WindowHandle dialog, const std::vector<int>& startCodes) {
  services::CentreDialog(dialog);
  const WindowHandle fields = Item(dialog, kFields);
  for (const int id : {kFields, kChosen}) {  // both lists in the list font, rows as tall as the font
    platform::SetControlFont(Item(dialog, id), services::ShellState().fonts.listFont);
    platform::SetListItemHeight(Item(dialog, id), ui::ElementLists().textHeight);
  }
  platform::SetListColumnWidth(fields, platform::ClientRect(fields).Width() / 2);
  for (int position = 0; position < RowCount(); ++position) {
    // Every position gets its row, choosable or not, because the row number is later used as the
    // position.
    platform::ListAddItem(fields, RowText(position));
  }
  if (!C().wholeList) {
    // Starts on the field the data window is at, or on the first row when that field is not among
    // the rows. The whole list opens without a caret.
    const int caret = DataWindow().CurrentFieldEditTarget().fieldPosition;
    platform::SetListCurrent(fields, caret >= 0 && caret < RowCount() ? caret : 0);
    platform::SetItemInt(dialog, kFieldNumber, platform::ListCurrent(fields) + 1);
  }
  // Emptied before the start codes are added, since AddChosenField refuses a position it already
  // holds and shows an error. No row of the new list is selected yet, so the codes go in without
  // questions and in their order.
  C().positions.clear();
  for (int code : startCodes) {
    const int position = model::FieldCodeIndex(code, C().kind);
    // Codes outside the rows or unavailable now are dropped silently. This happens when a choice
    // from the whole list, which also becomes the chosen-field list, holds fields beyond the
    // offered positions.
    if (position >= 0 && position < RowCount() && Choosable(position)) AddChosenField(dialog, position);
  }
  EnableListDialogButtons(dialog);
  services::ShellState().helpContextId = C().wholeList ? kHelpWholeList : kHelpOffered;
  return 1;
}

std::intptr_t OnCommandFieldsChoice(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kFields:
      if (m.notifyCode == platform::notify::kListSelChange) {
        // Counted from 1; without a selection the number shows 0.
        platform::SetItemInt(dialog, kFieldNumber, platform::ListCurrent(Item(dialog, kFields)) + 1);
      } else if (m.notifyCode == platform::notify::kListDoubleClick) {
        AddCaretRow(dialog);
      }
      return 1;
    case kChosen:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemInt(dialog, kChosenNumber, platform::ListCurrent(Item(dialog, kChosen)) + 1);
        EnableListDialogButtons(dialog);
      }
      return 1;
    case 1:  // Enter in the field list adds the field
      // Enter with the focus elsewhere does nothing, and it never closes the dialog.
      if (platform::FocusedWindow() == Item(dialog, kFields)) AddCaretRow(dialog);
      return 1;
    case kAddAll: AddMany(dialog, false); return 1;
    case kModified: AddMany(dialog, true); return 1;
    case kRemoveCaret: RemoveCaretRow(dialog); return 1;
    case kRemoveAll: RemoveAll(dialog); return 1;
    // The result is the number of chosen fields, so accepting an empty list gives 0 and counts as
    // cancelled.
    case kAccept: platform::EndDialog(dialog, static_cast<std::intptr_t>(C().positions.size())); return 1;
    case kCancel: platform::EndDialog(dialog, 0); return 1;
    case kNotesKey: ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

int RunChoice(WindowHandle owner, int kind, bool wholeList, const std::vector<int>& startCodes) {
  // Resets the positions of an earlier run. They are left in place when the dialog ends, because
  // ChosenCodes reads them afterwards.
  C() = Choice();
  C().kind = kind;
  C().wholeList = wholeList;
  // Holds startCodes by reference, which works because the dialog has ended before this function
  // returns.
  auto procedure = [&startCodes](const Message& m) -> std::intptr_t {
    switch (m.id) {
      case platform::Msg::Create: return OnCreateFieldsChoice(m.window, startCodes);
      case platform::Msg::Command: return OnCommandFieldsChoice(m.window, m);
      case platform::Msg::DrawItem:
        if (m.drawItem != nullptr) DrawFieldRow(*m.drawItem);
        return 1;
      default: return 0;
    }
  };
  const char* name = kind == model::kTeachers ? "SELECCIONACAMPOEDITAP" : "SELECCIONACAMPOEDITAAGA";
  const int result = services::RunDialogInModalLevel(name, owner, procedure);
  // A negative result becomes 0, so the callers need only one test for no choice.
  return result > 0 ? result : 0;
}

std::vector<int> ChosenCodes() {
  std::vector<int> codes;
  // Keeps the order of the chosen list, which becomes the order of the table's columns.
  for (int position : C().positions) codes.push_back(Fields()[static_cast<std::size_t>(position)]);
  return codes;
}

}  // namespace

bool ChooseFieldsToEdit(WindowHandle owner, int kind) {
  if (RunChoice(owner, kind, false, ChosenFieldList(kind)) == 0) return false;
  ChosenFieldList(kind) = ChosenCodes();
  return true;
}

bool ChooseFieldsFromStoredList(WindowHandle owner, int kind) {
  if (RunChoice(owner, kind, true, StoredFieldList(kind)) == 0) return false;
  StoredFieldList(kind) = ChosenCodes();
  // Both lists now hold the same codes, so the next choice among the offered fields starts from
  // this one.
  ChosenFieldList(kind) = StoredFieldList(kind);
  return true;
}

}  // namespace editors::byselection
