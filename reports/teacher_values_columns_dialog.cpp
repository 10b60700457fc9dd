// "Elija valores a ver" (ElijaColumnas): a line per value of the teachers,
// its header and the name of its condition; the lines selected are the
// columns shown. "Columnas con valores no defecto en profesores" selects the
// columns whose condition some teacher has set; the choice is stored only by
// "Aceptar".
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/teacher_values_internal.h"
#include "reports/teacher_values_settings.h"
#include "reports/unmet_preference_columns.h"
#include "services/dialog_centring.h"
#include "services/key_hook.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/condition_names.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace reports {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kValueCaretLabel = 100;
constexpr int kNonDefaultCheck = 108;
constexpr int kAcceptValues = 110;
constexpr int kAllValuesButton = 150;
constexpr int kValueLines = 200;
constexpr int kSearchValuesButton = 999;
// Function keys arrive as command ids too, so F2 and F12 are handled in the same switch as the
// buttons.
constexpr int kSearchValuesKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesValuesKey = services::KeyCommand(platform::key::kF12);
constexpr int kValueListView = 133;

// The flag is static and outlives the dialog, so OnCreateValueColumns resets it each time the
// dialog opens.
bool& AllValuesSelected() {
  static bool selected = false;  // what "Todos" does next: select all when false
  return selected;
}

WindowHandle ValueLines(WindowHandle dialog) { return platform::DialogItem(dialog, kValueLines); }

// The caret counts from 0 and the label from 1, so caret 0 shows "1". A negative caret leaves the
// label as it was.
void ShowValueCaretLine(WindowHandle dialog) {
  const int caret = platform::ListCaret(ValueLines(dialog));
  if (caret >= 0) platform::SetItemText(dialog, kValueCaretLabel, std::to_string(caret + 1));
}

void CheckNonDefault(WindowHandle dialog, bool on) {
  platform::CheckItem(dialog, kNonDefaultCheck, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
}

// Each line is set both ways: a line selected by hand is deselected when no teacher has its
// condition set.
void SelectNonDefaultValues(WindowHandle dialog) {
  for (int c = 0; c < kValueColumns; ++c) platform::SetListSelected(ValueLines(dialog), c, AnyTeacherHasConditionSet(c));
}

void OnCreateValueColumns(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = ValueLines(dialog);
  const std::vector<std::string> headers = ReportColumnHeaders(kTeacherValuesKind);
  // When no column is stored as chosen, all the lines start selected.
  const bool all = NoValueColumnChosen();
  for (int c = 0; c < kValueColumns; ++c) {
    std::string name;
    ui::LoadConditionAbbreviation(ValueColumnCodeList()[static_cast<std::size_t>(c)], name);
    // Header 0 belongs to the teacher column, so value column c takes header c + 1.
    platform::ListAddItem(list, headers[static_cast<std::size_t>(c) + 1] + ": " + name);
    if (all || IsValueColumnChosen(c)) platform::SetListSelected(list, c, true);
  }
  // Half the client width for each list column lets two columns of lines show side by side.
  platform::SetListColumnWidth(list, platform::ClientRect(list).right / 2);
  // Only the tick is restored here; SelectNonDefaultValues runs when the user ticks the box, not
  // on opening.
  CheckNonDefault(dialog, NonDefaultValueColumnsOnly());
  // This state is held outside the dialog, so it is emptied before the first selection change here
  // can use it.
  ui::ElementLists().shift = {};
  AllValuesSelected() = false;
  ShowValueCaretLine(dialog);
}

// Any change of the lines by hand unticks the check box, because the lines may no longer match
// what SelectNonDefaultValues would select.
void OnValueLinesChanged(WindowHandle dialog) {
  ui::ShiftSelectRange(dialog, platform::ListCaret(ValueLines(dialog)), kValueLines);
  CheckNonDefault(dialog, false);
  ShowValueCaretLine(dialog);
}

void SelectAllValueLines(WindowHandle dialog) {
  // The flag is turned before it is used: the first press after opening selects every line, the
  // second deselects them. Selecting lines by hand does not alter it.
  AllValuesSelected() = !AllValuesSelected();
  const WindowHandle list = ValueLines(dialog);
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, AllValuesSelected());
  CheckNonDefault(dialog, false);
}

// No line chosen keeps "MxCoS", the column shown when none is, so that the
// empty masks do not read as every column the next time.
void AcceptValueColumns(WindowHandle dialog) {
  bool any = false;
  // Every column is written, chosen or not, so the new choice replaces the old one entirely
  // instead of adding to it.
  for (int c = 0; c < kValueColumns; ++c) {
    const bool chosen = platform::ListSelected(ValueLines(dialog), c);
    SetValueColumnChosen(c, chosen);
    any = any || chosen;
  }
  if (!any) SetValueColumnChosen(0, true);
  SetNonDefaultValueColumnsOnly(platform::ItemCheck(dialog, kNonDefaultCheck) == platform::CheckState::Checked);
  platform::EndDialog(dialog, 1);
}

bool OnValueColumnsCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kValueLines:
      // Other notifications from the list change nothing but still count as handled.
      if (m.notifyCode == platform::notify::kListSelChange) OnValueLinesChanged(dialog);
      return true;
    case kNonDefaultCheck:
      // Unticking the box leaves the lines as they are.
      if (platform::ItemCheck(dialog, kNonDefaultCheck) == platform::CheckState::Checked) SelectNonDefaultValues(dialog);
      return true;
    case kAllValuesButton: SelectAllValueLines(dialog); return true;
    case kSearchValuesButton:
    case kSearchValuesKey: ui::SearchElementList(dialog, true); return true;
    case kNotesValuesKey: ui::ToggleNotesEditor(); return true;
    // 1 and 2 are the standard Windows ids for OK and Cancel, which Enter and Escape send, so both
    // keys work without extra code.
    case 1:
    case kAcceptValues: AcceptValueColumns(dialog); return true;
    case 2: platform::EndDialog(dialog, -1); return true;
    default: return false;
  }
}

std::intptr_t ElijaColumnasDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OnCreateValueColumns(m.window); return 1;
    case platform::Msg::MeasureItem:
      // The lines are drawn by the owner, so their height has to be given here and follows the
      // bold font.
      if (m.measureItem != nullptr) m.measureItem->height = services::ShellState().fonts.boldLineHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawTextListItem(*m.drawItem, 0, ui::kColourBySelection, kValueListView);
      return 1;
    case platform::Msg::Command: return OnValueColumnsCommand(m.window, m) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int RunValueColumnsDialog(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ElijaColumnas", owner, ElijaColumnasDlgProc);
  if (result != 1) return -1;
  // The column keys are rebuilt only after 1, the result AcceptValueColumns ends with; on any
  // other result no choice was stored and the grid keeps its columns.
  RebuildValuesColumnKeys();
  return 1;
}

}  // namespace reports
