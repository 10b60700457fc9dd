// "Elija columnas a ver" (ElijaColPref, ElijaColPrefP for the teachers): a
// line per column of the kind before the totals column, its header and the
// name of its condition; the lines selected are the columns shown. The
// choice and "Columnas no blanco" are stored only by "Aceptar".
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/unmet_preference_columns.h"
#include "reports/unmet_report_settings.h"
#include "reports/unmet_report_window.h"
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

// Control ids of the dialog template, then the command ids under which the F2 and F12 keys arrive.
constexpr int kCaretLineLabel = 100;
constexpr int kNonBlankCheck = 108;
constexpr int kAcceptColumns = 110;
constexpr int kAllColumnsButton = 150;
constexpr int kColumnLines = 200;
constexpr int kSearchColumnsButton = 999;
constexpr int kSearchColumnsKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesColumnsKey = services::KeyCommand(platform::key::kF12);

// Outlives the dialog: the kind must be set before the dialog runs, because the create handler
// reads it to fill the list.
struct ColumnsDialogState {
  int kind = 0;
  bool allSelected = false;  // what "Todos" did last
};

ColumnsDialogState& ColumnsDialog() {
  static ColumnsDialogState state;
  return state;
}

WindowHandle ColumnList(WindowHandle dialog) { return platform::DialogItem(dialog, kColumnLines); }
// The totals column is last in the kind's list, so leaving it out keeps line number and column
// index equal.
int ChoosableColumns(int kind) { return static_cast<int>(ReportColumnCodeList(kind).size()) - 1; }

void ShowCaretLine(WindowHandle dialog) {
  platform::SetItemText(dialog, kCaretLineLabel, std::to_string(platform::ListCaret(ColumnList(dialog)) + 1));
}

// The lines of the columns whose total is not 0 selected, the others not.
void SelectNonBlankColumns(WindowHandle dialog) {
  // Works on the grid now loaded and its kind, so the totals row must already be summed. The mask
  // takes the count part of the stored value, and other bits do not make a column non-blank.
  ReportGrid& g = CurrentReportGrid();
  for (int column = 0; column < ChoosableColumns(g.kind); ++column) {
    platform::SetListSelected(ColumnList(dialog), column, (g.At(g.TotalsRow(), column) & kValueCount) != 0);
  }
}

void OnCreateColumns(WindowHandle dialog) {
  const int kind = ColumnsDialog().kind;
  services::CentreDialog(dialog);
  const WindowHandle list = ColumnList(dialog);
  const std::vector<std::string> headers = ReportColumnHeaders(kind);
  for (int column = 0; column < ChoosableColumns(kind); ++column) {
    std::string name;
    ui::LoadConditionAbbreviation(ReportColumnCodeList(kind)[static_cast<std::size_t>(column)], name);
    // Header 0 is the corner text, so the header of column n is at n + 1.
    platform::ListAddItem(list, headers[static_cast<std::size_t>(column) + 1] + ": " + name);
  }
  // With the non-blank setting on, these are the columns with a total and not the stored choice,
  // so the list opens showing what the grid shows.
  for (const std::int16_t column : ShownReportColumns(kind)) platform::SetListSelected(list, column, true);
  platform::CheckItem(dialog, kNonBlankCheck, NonBlankColumnsOnly(kind) ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  if (kind == 3) platform::SetListColumnWidth(list, platform::ClientRect(list).right / 2);
  ui::ElementLists().shift = {};
  ColumnsDialog().allSelected = false;
  ShowCaretLine(dialog);
}

// A selection made by hand needs the check off: while that setting is on, ShownReportColumns
// ignores the chosen columns and the user's selection would have no effect.
void ClearNonBlank(WindowHandle dialog) { platform::CheckItem(dialog, kNonBlankCheck, platform::CheckState::Unchecked); }

void OnColumnLinesChanged(WindowHandle dialog) {
  // The range is extended before the caret label is written, so the label shows the caret as it
  // stands after the whole change.
  ui::ShiftSelectRange(dialog, platform::ListCaret(ColumnList(dialog)), kColumnLines);
  ClearNonBlank(dialog);
  ShowCaretLine(dialog);
}

void SelectAllColumns(WindowHandle dialog) {
  ColumnsDialogState& s = ColumnsDialog();
  // Flips its own flag without looking at the lines. The flag starts false, so the first press
  // selects everything and the second clears everything, even if lines were changed by hand in
  // between.
  s.allSelected = !s.allSelected;
  const WindowHandle list = ColumnList(dialog);
  platform::SelectListRange(list, 0, platform::ListCount(list) - 1, s.allSelected);
  ClearNonBlank(dialog);
}

void AcceptColumns(WindowHandle dialog) {
  const int kind = ColumnsDialog().kind;
  for (int column = 0; column < ChoosableColumns(kind); ++column) {
    // Lines are stored whatever the check says. Accepting with the non-blank check on therefore
    // replaces the earlier choice with the columns selected at that moment.
    SetReportColumnChosen(kind, column, platform::ListSelected(ColumnList(dialog), column));
  }
  SetNonBlankColumnsOnly(kind, platform::ItemCheck(dialog, kNonBlankCheck) == platform::CheckState::Checked);
  platform::EndDialog(dialog, 1);
}

bool OnColumnsCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kColumnLines:
      if (m.notifyCode == platform::notify::kListSelChange) OnColumnLinesChanged(dialog);
      return true;
    case kNonBlankCheck:
      // Only turning the check on changes the lines; turning it off leaves the selection as a
      // starting point for a choice by hand.
      if (platform::ItemCheck(dialog, kNonBlankCheck) == platform::CheckState::Checked) SelectNonBlankColumns(dialog);
      return true;
    case kAllColumnsButton: SelectAllColumns(dialog); return true;
    case kSearchColumnsButton:
    case kSearchColumnsKey: ui::SearchElementList(dialog, true); return true;
    case kNotesColumnsKey: ui::ToggleNotesEditor(); return true;
    // 1 and 2 are the standard Windows dialog commands for Enter and Escape, so Enter accepts and
    // Escape leaves without storing.
    case 1:
    case kAcceptColumns: AcceptColumns(dialog); return true;
    case 2: platform::EndDialog(dialog, -1); return true;
    default: return false;
  }
}

std::intptr_t ElijaColPrefDlgProc(const Message& m) {
  // A nonzero result tells the dialog manager the message was handled; 0 leaves it to the default
  // handling.
  switch (m.id) {
    case platform::Msg::Create: OnCreateColumns(m.window); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = services::ShellState().fonts.boldLineHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawTextListItem(*m.drawItem, 0, ui::kColourBySelection, ui::kViewDialogs);
      return 1;
    case platform::Msg::Command: return OnColumnsCommand(m.window, m) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

int RunReportColumnsDialog(WindowHandle owner, int kind) {
  // Set before the dialog starts, since OnCreateColumns takes the kind from the shared state.
  ColumnsDialog().kind = kind & 3;
  const char* name = (kind & 3) == 3 ? "ElijaColPrefP" : "ElijaColPref";
  const int result = services::RunDialogInModalLevel(name, owner, ElijaColPrefDlgProc);
  // Anything but an acceptance, including a dialog that could not run, comes back as -1, so the
  // caller needs to test only for 1.
  return result == 1 ? 1 : -1;
}

}  // namespace reports
