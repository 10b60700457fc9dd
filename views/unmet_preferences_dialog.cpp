// The dialog PrefCargadasVEdi: the conditions of the kind with their totals
// in list 200 (the selected ones are searched by Shift+F6), and in list 300
// every element's unmet counts in ten columns under the header buttons
// 401-410, which sort the rows; bar 224 scrolls the columns.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/dialog_centring.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/condition_names.h"
#include "views/editor_state.h"
#include "views/string_ids.h"
#include "views/unmet_grid.h"
#include "views/unmet_preferences.h"

namespace views {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kDescription = 103;
constexpr int kKeepOrder = 110;
constexpr int kCaptionLine = 198;
constexpr int kCaretRow = 199;
constexpr int kConditionList = 200;
constexpr int kElementList = 300;
constexpr int kCornerButton = 400;
constexpr int kVisibleColumns = 10;
constexpr int kSearchButton = 999;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kNameIndent = 6;  // average characters from the abbreviation to the name
constexpr int kStrCaption = 4940;
constexpr int kStyleWindow = 0;
constexpr int kStyleHighlight = 1;
constexpr int kStrTotals = 4013;

struct DialogState {
  int kind = 0;
  int element = -1;  // the element selected at opening
  // Runs one ahead of the grid columns: the header of column c is at index c + 1, so column 0 is
  // read from headers[1].
  std::vector<std::string> headers;
  std::array<int, kVisibleColumns + 2> edges{};  // x of the label column, the ten columns and the end, in list 300
};

// One instance for the whole program, filled by RunUnmetPreferencesDialog before the window exists
// and by MeasureColumnEdges while it is created. The drawing code reads it, so a second dialog
// open at the same time would overwrite the state of the first.
DialogState& State() {
  static DialogState s;
  return s;
}

// Grid column numbers in the order they are shown. PrepareView puts the totals column last, after
// the conditions with a nonzero total.
const std::vector<int>& Shown() { return CurrentUnmetView().shownColumns; }
// The totals column is left out: with shown columns 2, 5 and the totals there are two condition
// rows, and row 1 stands for grid column 5.
int ConditionRows() { return static_cast<int>(Shown().size()) - 1; }
int UnmetElementRows() { return static_cast<int>(UnmetGrid().rowKeys.size()); }
WindowHandle UnmetItem(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

std::string KindPlural(int kind) { return services::LoadResString(kStrKindPlural + kind); }

// The element of a row of list 300; -1 for the totals row.
int ElementOfRow(int row) { return row >= 0 && row < UnmetElementRows() ? UnmetGrid().rowKeys[static_cast<std::size_t>(row)] : -1; }

int RowOfElement(int element) {
  const auto& keys = UnmetGrid().rowKeys;
  const auto found = std::find(keys.begin(), keys.end(), element);
  return found == keys.end() ? -1 : static_cast<int>(found - keys.begin());
}

// The x edges of the columns in list 300, taken from the header buttons
// so that each value sits under its header.
void MeasureColumnEdges(WindowHandle dialog) {
  const WindowHandle list = UnmetItem(dialog, kElementList);
  // Window positions are screen coordinates, so they are converted to the client area of list 300,
  // where the rows are painted.
  auto leftOf = [&](int id) { return platform::ToClient(list, platform::Point{platform::WindowRect(UnmetItem(dialog, id)).left, 0}).x; };
  DialogState& s = State();
  for (int i = 0; i <= kVisibleColumns; ++i) s.edges[static_cast<std::size_t>(i)] = leftOf(kCornerButton + i);
  // The right side of button 410 closes the last cell: DrawElementRow paints visible column i
  // between edges[i + 1] and edges[i + 2].
  s.edges[kVisibleColumns + 1] = platform::ToClient(list, platform::Point{platform::WindowRect(UnmetItem(dialog, kCornerButton + kVisibleColumns)).right, 0}).x;
  s.edges[0] = 0;
}

// FillConditionColumnHeaders: buttons 401-410 show the abbreviations of the
// visible columns; those without a column are hidden.
void FillConditionColumnHeaders(WindowHandle dialog) {
  // Button 401 takes the column at the scroll offset: with offset 3 the buttons 401 to 410 stand
  // for shown columns 3 to 12. DrawElementRow and SortByHeader count from the same offset, so the
  // three must change together.
  const int first = ui::DialogListOffset().offset;
  for (int i = 0; i < kVisibleColumns; ++i) {
    const int shown = first + i;
    const bool exists = shown < static_cast<int>(Shown().size());
    platform::ShowItem(dialog, kCornerButton + 1 + i, exists);
    if (exists) {
      const int column = Shown()[static_cast<std::size_t>(shown)];
      platform::SetItemText(dialog, kCornerButton + 1 + i, State().headers[static_cast<std::size_t>(column) + 1]);
    }
  }
}

// FillUnmetElementList: the rows in row order, a last row for the totals,
// the element's row selected.
void FillUnmetElementList(WindowHandle list, int element) {
  // The list position of a row equals its index in rowKeys, which ElementOfRow relies on; the
  // extra totals row lies past the end of the keys and so reads as -1. DrawElementRow paints from
  // the grid, not from the texts added here.
  platform::ListReset(list);
  for (int row = 0; row < UnmetElementRows(); ++row) {
    platform::ListAddItem(list, platform::Utf8From1252(ui::ElementAbbreviation(UnmetGrid().kind, ElementOfRow(row))));
  }
  platform::ListAddItem(list, services::LoadResString(kStrTotals));
  const int row = RowOfElement(element);
  if (row >= 0) platform::SetListCurrent(list, row);
}

// Gives -1 when no row is selected and also when the totals row is.
int SelectedElement(WindowHandle dialog) { return ElementOfRow(platform::ListCurrent(UnmetItem(dialog, kElementList))); }

void ShowDescription(WindowHandle dialog) {
  const int element = SelectedElement(dialog);
  char text[200] = {};
  if (element >= 0) model::DescribeElement(element, UnmetGrid().kind, text);
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(text));
}

// The order of the steps matters: the scroll maximum and offset are set before the headers are
// filled from the offset, and the column edges are measured before the list gets rows to paint.
void OnCreateUnmet(WindowHandle dialog) {
  DialogState& s = State();
  services::CentreDialog(dialog);
  const std::string caption = services::LoadResString(kStrCaption) + KindPlural(s.kind);
  platform::SetItemText(dialog, kCaptionLine, caption);
  // The button over the elements' column is as wide as their abbreviations:
  // it names the kind the column lists, which the caption line says whole.
  platform::SetItemText(dialog, kCornerButton, KindPlural(s.kind));
  const WindowHandle conditions = UnmetItem(dialog, kConditionList);
  ui::ElementLists().shift = {};
  for (int row = 0; row < ConditionRows(); ++row) {
    const int column = Shown()[static_cast<std::size_t>(row)];
    platform::ListAddItem(conditions, State().headers[static_cast<std::size_t>(column) + 1]);
    if (reports::IsConditionChosen(s.kind, column)) {
      platform::SetListSelected(conditions, row, true);
      ui::ElementLists().shift.anchor = row;
    }
  }
  // The furthest offset still fills all ten columns: 14 shown columns give 4, so the last view
  // holds columns 4 to 13 with the totals at the end. With ten or fewer the bar is disabled.
  ui::DialogListOffset().maximum = std::max(static_cast<int>(Shown().size()) - kVisibleColumns, 0);
  ui::ResetDialogScroll(dialog);
  platform::EnableItem(dialog, ui::kDialogScrollBar, ui::DialogListOffset().maximum > 0);
  MeasureColumnEdges(dialog);
  FillConditionColumnHeaders(dialog);
  FillUnmetElementList(UnmetItem(dialog, kElementList), s.element);
  ShowDescription(dialog);
}

// A condition row: abbreviation, then the name, ": " and the column total;
// for teachers also the highest value and how many teachers reach it.
std::string ConditionRowText(int row) {
  const int kind = UnmetGrid().kind;
  // The name and the total are looked up by grid column, while teacherMaxima runs parallel to
  // shownColumns and is indexed by the row itself.
  const int column = Shown()[static_cast<std::size_t>(row)];
  std::string name;
  ui::LoadConditionAbbreviation(reports::ReportColumnCodeList(kind)[static_cast<std::size_t>(column)], name);
  std::string text = name + ": " + std::to_string(UnmetGrid().At(UnmetGrid().TotalsRow(), column) & reports::kValueCount);
  if (kind == model::kTeachers) {
    const std::uint32_t maximum = CurrentUnmetView().teacherMaxima[static_cast<std::size_t>(row)];
    // A packed value of 327683 is 5 * 65536 + 3 and is written as 5_3: the highest value is 5 and
    // three teachers reach it.
    text += " - " + std::to_string(maximum >> 16) + "_" + std::to_string(maximum & 0xFFFF);
  }
  return text;
}

void SetRowColours(platform::Canvas& canvas, bool selected) {
  services::SetSystemColours(canvas, selected ? kStyleHighlight : kStyleWindow);
}

// Paints the abbreviation stored as the list text, then the text from ConditionRowText beside it.
// A row number outside the conditions is ignored, because it has no shown condition to look up.
void DrawConditionRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0 || item.item >= ConditionRows()) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  SetRowColours(canvas, selected);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const unsigned flags = platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;
  const int cw = std::max(ui::ElementLists().charWidth, 1);
  platform::Rect r = item.rect;
  r.left += cw / 2;
  canvas.DrawText(r, platform::ListItemText(item.control, item.item), flags);
  r.left += kNameIndent * cw;
  canvas.DrawText(r, ConditionRowText(item.item), flags);
  if ((item.state & platform::itemstate::kFocus) != 0) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

// Picks the colours by precedence: highlight for a selected row, then the element's own scheme,
// and the window colours for an unselected totals row or when SetElementColours returns a negative
// value.
void DrawElementLabel(platform::Canvas& canvas, const platform::Rect& cell, int element, bool selected) {
  const int kind = UnmetGrid().kind;
  if (element < 0) {
    SetRowColours(canvas, selected);
  } else if (selected || ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs) < 0) {
    SetRowColours(canvas, selected);
  }
  canvas.FillRect(cell, platform::SolidBrush(canvas.BackColour()));
  std::string text;
  if (element < 0) {
    text = services::LoadResString(kStrTotals);
  } else {
    char code[16] = {};
    model::FormatCodeLevel(kind, element, code);
    text = platform::Utf8From1252(code);
  }
  platform::Rect r = cell;
  r.left += 2;
  canvas.DrawText(r, text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
}

// Paints the label cell in its own colours, then up to ten value cells in window colours, starting
// at the scrolled column. Only the label shows the highlight; the frame drawn at the end marks the
// whole row.
void DrawElementRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  const DialogState& s = State();
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int row = item.item;
  const int element = ElementOfRow(row);
  // Grid rows are numbered by element, not by list position. If element 7 is sorted to the top,
  // list row 0 still reads grid row 7.
  const int gridRow = element < 0 ? UnmetGrid().TotalsRow() : element;
  DrawElementLabel(canvas, {item.rect.left, item.rect.top, s.edges[1], item.rect.bottom}, element, selected);
  SetRowColours(canvas, false);
  canvas.FillRect({s.edges[1], item.rect.top, item.rect.right, item.rect.bottom}, platform::SolidBrush(canvas.BackColour()));
  const int first = ui::DialogListOffset().offset;
  for (int i = 0; i < kVisibleColumns && first + i < static_cast<int>(Shown().size()); ++i) {
    const platform::Rect cell{s.edges[static_cast<std::size_t>(i) + 1], item.rect.top, s.edges[static_cast<std::size_t>(i) + 2], item.rect.bottom};
    canvas.MoveTo({cell.left, cell.top});
    canvas.LineTo({cell.left, cell.bottom});
    const int column = Shown()[static_cast<std::size_t>(first + i)];
    const std::uint16_t value = UnmetGrid().At(gridRow, column);
    if (value == 0) continue;
    platform::Rect text = cell;
    canvas.DrawText(text, reports::ReportValueText(UnmetGrid().kind, column, value),
                    platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre);
  }
  canvas.MoveTo({item.rect.left, item.rect.bottom - 1});
  canvas.LineTo({item.rect.right, item.rect.bottom - 1});
  if (selected) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

// Condition rows are a quarter taller than the text, so a text height of 16 gives 20; element rows
// take the height of the list layout of the kind.
void OnMeasure(platform::MeasureItemInfo& measure) {
  const int line = ui::ListRowHeight(kFirstListLayout + UnmetGrid().kind);
  measure.height = measure.controlId == kConditionList ? ui::ElementLists().textHeight * 5 / 4 : line;
}

// 400 sorts by element order, 401-410 by their column; the active key again
// turns the order round.
void SortByHeader(WindowHandle dialog, int button) {
  const int kind = UnmetGrid().kind;
  // Key 0 is the element order and key c + 1 is grid column c. With offset 2, button 403 is shown
  // position 4, and if that holds grid column 6 the key is 7.
  int key = 0;
  if (button > kCornerButton) {
    const int shown = ui::DialogListOffset().offset + button - kCornerButton - 1;
    if (shown >= static_cast<int>(Shown().size())) return;
    key = Shown()[static_cast<std::size_t>(shown)] + 1;
  }
  const int old = reports::SavedReportOrder(kind);
  // The low seven bits hold the key. Repeating the key flips the descending bit of the old order;
  // a new key starts with that bit clear.
  const int order = (old & 0x7F) == key ? old ^ reports::kDescendingOrder : key;
  reports::SetSavedReportOrder(kind, static_cast<std::uint8_t>(order));
  // Must be read before the sort: SelectedElement looks the list row up in rowKeys, and after
  // sorting the same row could name another element.
  const int element = SelectedElement(dialog);
  UnmetGrid().orderByte = static_cast<std::uint8_t>(order);
  reports::SortGridRowKeys();
  FillUnmetElementList(UnmetItem(dialog, kElementList), element);
}

void ShowCaretRow(WindowHandle dialog) {
  const WindowHandle list = UnmetItem(dialog, kConditionList);
  ui::ShiftSelectRange(dialog, platform::ListCaret(list), kConditionList);
  platform::SetItemText(dialog, kCaretRow, std::to_string(platform::ListCaret(list) + 1));
}

// Searches from the selected row, or from the top when none is selected, over the element rows
// only, without the totals row. A negative result leaves the selection as it was.
void SearchUnmetByName(WindowHandle dialog) {
  const WindowHandle list = UnmetItem(dialog, kElementList);
  const int row = reports::SearchReportListByName(UnmetGrid().kind, std::max(platform::ListCurrent(list), 0), UnmetElementRows(),
                                                  UnmetGrid().rowKeys.data(), dialog);
  if (row < 0) return;
  platform::SetListCurrent(list, row);
  ShowDescription(dialog);
}

// Stores the selection of the condition rows, then packs the answer: the element plus 1, so that 0
// can mean none, combined with the flag. Element 7 with the order kept gives 0x10008, which
// RunDialogMode unpacks. Conditions without a row here, those with a zero total, keep their
// earlier choice.
void End(WindowHandle dialog, int flag) {
  const WindowHandle conditions = UnmetItem(dialog, kConditionList);
  for (int row = 0; row < ConditionRows(); ++row) {
    reports::SetConditionChosen(UnmetGrid().kind, Shown()[static_cast<std::size_t>(row)], platform::ListSelected(conditions, row));
  }
  platform::EndDialog(dialog, (SelectedElement(dialog) + 1) | flag);
}

bool OnCommandUnmet(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id >= kCornerButton && id <= kCornerButton + kVisibleColumns) {
    SortByHeader(dialog, id);
    return true;
  }
  switch (id) {
    case kConditionList:
      if (m.notifyCode == platform::notify::kListDoubleClick) End(dialog, 0);
      else if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) ShowCaretRow(dialog);
      return true;
    case kElementList:
      if (m.notifyCode == platform::notify::kListDoubleClick) End(dialog, 0);
      else if (m.notifyCode == platform::notify::kListSelChange) ShowDescription(dialog);
      return true;
    case 1: End(dialog, 0); return true;
    case kKeepOrder: End(dialog, kKeepOrderFlag); return true;
    // Cancelling skips End, so changed condition selections are dropped; an order chosen with the
    // header buttons has already been stored by SortByHeader.
    case 2: platform::EndDialog(dialog, -1); return true;
    case kSearchButton:
    case kSearchKey: SearchUnmetByName(dialog); return true;
    case kNotesKey: ui::ToggleNotesEditor(); return true;
    case ui::kCmdNarrower:
    case ui::kCmdWider:
    case ui::kCmdTaller:
    case ui::kCmdLower:
      ui::HandleListLayoutCommandFor(dialog, id, kFirstListLayout + UnmetGrid().kind, false, UnmetGrid().kind, kElementList, 0);
      return true;
    default: return false;
  }
}

std::intptr_t UnmetPreferencesProcedure(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case platform::Msg::Create: OnCreateUnmet(dialog); return 1;
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) OnMeasure(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kConditionList) DrawConditionRow(*m.drawItem);
      if (m.drawItem != nullptr && m.drawItem->controlId == kElementList) DrawElementRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll:
      // The scroll handler moves the offset first; the headers and the repainted rows then both
      // read the new one, which keeps the values under their headers.
      ui::HandleDialogScroll(dialog, m.scrollCode, m.scrollPosition);
      FillConditionColumnHeaders(dialog);
      platform::InvalidateWindow(UnmetItem(dialog, kElementList));
      return 1;
    case platform::Msg::Command: return OnCommandUnmet(dialog, m) ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

UnmetView& CurrentUnmetView() {
  static UnmetView view;
  return view;
}

// The grid must be built and PrepareView must have run before this call, because the dialog only
// reads, sorts and shows what they left.
int RunUnmetPreferencesDialog(WindowHandle owner) {
  DialogState& s = State();
  s.kind = UnmetGrid().kind;
  // The current element counts only if it belongs to the grid's kind; otherwise the dialog opens
  // without a selected row.
  s.element = Editor().currentKind == s.kind ? Editor().currentElement : -1;
  s.headers = reports::ReportColumnHeaders(s.kind);
  ui::DialogListOffset() = {};
  const int result = services::RunDialogInModalLevel("PrefCargadasVEdi", owner, UnmetPreferencesProcedure);
  // A dialog that could not be run ends like a cancelled one.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace views
