// The several-fields form of the field editor by selection: the elements of
// a kind as a table, one row per element and one column per chosen field,
// each cell edited as the one-field list edits its value. The table runs in
// the one-field templates; what it does not handle here goes to the
// one-field procedure.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/editors.h"
#include "editors/field_cells.h"
#include "editors/field_helpers.h"
#include "editors/field_selection_editing.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace byselection {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kGridHelpContext = 31176;
constexpr int kCmdChooseFields = 2461;          // the data window's "Editar varios campos..."
constexpr int kStrChooseFields = 4994;          // "Sel.campos"
constexpr int kStrNoSelection = 123;            // "No hay selección."
// Counted in characters, not pixels: a field whose values need less still gets a column this wide.
constexpr int kMinColumnWidth = 4;
// Title() tests this before it adds a caption, so the finished title can run past the limit by one
// separator and caption.
constexpr std::size_t kTitleLimit = 249;
constexpr int kDaysField = 23;
constexpr int kPageStep = 5;
// The key reaches the dialog as an ordinary command with this number, which is why OnCommandGrid
// can handle it in its switch next to the buttons.
constexpr int kNewElementKey = services::KeyCommand(platform::key::kF8);
// Controls of the one-field form that have no use in the table. OnCreateGrid hides them after the
// one-field set-up has run.
constexpr int kHiddenInTable[] = {kCaretNumber, kDescription, kSelectedCaption, kSelectedCount, kRunOptionText,
                                  kRunOption, kPrevious};

// One instance serves every opening of the table. The lists, firstVisible and column outlive the
// dialog, so a later opening starts from what the last one left and has to clamp it to the current
// list. The widths are rebuilt each time the dialog is created and run parallel to the chosen list
// of the kind being edited.
struct Grid {
  std::array<std::vector<int>, 4> chosen;  // per kind
  std::array<std::vector<int>, 4> stored;  // per kind
  std::vector<int> widths;                 // characters per column
  int firstVisible = 0;
  // Changed through SetColumn, which keeps E().code on the same field.
  int column = 0;
};
Grid& G() {
  static Grid grid;
  return grid;
}

// Reads the kind from E(), unmasked, so E().kind must be set to 0..3 before this or anything built
// on it is called.
const std::vector<int>& Columns() { return G().chosen[static_cast<std::size_t>(E().kind)]; }
int ColumnCount() { return static_cast<int>(Columns().size()); }
int CharWidth() { return ui::ElementLists().charWidth; }
// Valid only once OnCreateGrid has filled the widths, and only for a column below ColumnCount().
int ColumnPixels(int column) { return G().widths[static_cast<std::size_t>(column)] * CharWidth(); }

// Keeps the index and E().code in step, since the one-field code works on E().code. An index out
// of range lands on the nearest column; with no columns the index becomes 0 and the code stays as
// it was.
void SetColumn(int column) {
  G().column = std::clamp(column, 0, std::max(ColumnCount() - 1, 0));
  if (ColumnCount() > 0) E().code = Columns()[static_cast<std::size_t>(G().column)];
}

// The left edge of the value area in a row of list 200.
int ValueLeft(const platform::Rect& row) { return row.right - E().gridPixels; }

// A list without a caret is measured at row 0. When the list gives no rectangle, as with no rows,
// one is made up from the client width and the item height, so that the header and the cell
// geometry still have a right edge to count from.
platform::Rect CaretRowRect(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  const int row = std::max(platform::ListCaret(list), 0);
  platform::Rect r = platform::ListItemRect(list, row);
  if (r.Width() == 0) r = {0, 0, platform::ClientRect(list).Width(), platform::ListItemHeight(list)};
  return r;
}

// The day conditions have no single caption and are composed of several. A code that the kind does
// not have gives an empty caption.
std::string ColumnCaption(int code) {
  if (code == kDayConditionsField) return ComposeDayConditionsLabel();
  const int position = model::FieldCodeIndex(code, E().kind);
  std::string caption = position >= 0 ? FieldLabelWithoutColon(E().kind, position) : std::string();
  return code == kDaysField ? services::LoadResString(kStrDays) + " - " + caption : caption;
}

std::string Title() {
  std::string title = services::LoadResString(kStrKindPlural + E().kind) + ": ";
  for (int column = 0; column < ColumnCount() && title.size() <= kTitleLimit; ++column) {
    if (column > 0) title += " - ";
    title += ColumnCaption(Columns()[static_cast<std::size_t>(column)]);
  }
  return title;
}

// Both draw their columns from firstVisible, so they must be redrawn together or the headings
// would stand over the wrong values.
void RedrawTable(WindowHandle dialog) {
  platform::InvalidateWindow(List(dialog), true);
  platform::InvalidateWindow(platform::DialogItem(dialog, kGridHeader), true);
}

// ---- Column geometry.

// Drops columns on the left until the current one fits in the list; the
// table is never scrolled to the left here.
void ScrollToCurrentColumn(WindowHandle dialog) {
  const platform::Rect row = CaretRowRect(dialog);
  const int client = platform::ClientRect(List(dialog)).Width();
  // The sum is the right edge of the current column. With the value area at 300, three columns of
  // 60 and a client width of 420, column 2 ends at 480; dropping column 0 brings it to 420, which
  // fits, and firstVisible becomes 1. The loop stops at the current column, so one too wide for
  // the area is still shown from its left edge.
  int sum = ValueLeft(row);
  for (int c = G().firstVisible; c <= G().column && c < ColumnCount(); ++c) sum += ColumnPixels(c);
  const int first = G().firstVisible;
  while (sum > client && G().firstVisible < G().column) sum -= ColumnPixels(G().firstVisible++);
  if (G().firstVisible == first) return;
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), G().firstVisible);
  RedrawTable(dialog);
}

// The rectangle for the cell editor. It starts half a character before the column, and its right
// edge meets that of the cell DrawGridRow paints. With a value area at 300, columns of 80 and
// characters of 8, column 2 with column 1 first visible starts at 380 and gives 376 to 456.
platform::Rect GridCellRect(WindowHandle dialog) {
  platform::Rect r = CaretRowRect(dialog);
  int left = ValueLeft(r);
  for (int c = G().firstVisible; c < G().column; ++c) left += ColumnPixels(c);
  r.left = left - CharWidth() / 2;
  r.right = r.left + (ColumnCount() > 0 ? ColumnPixels(G().column) : 0);
  return r;
}

// The column whose cell lies under x, -1 right of the last one.
int ColumnAt(const platform::Rect& row, int x) {
  int left = ValueLeft(row);
  for (int c = G().firstVisible; c < ColumnCount(); ++c) {
    if (x >= left && x < left + ColumnPixels(c)) return c;
    left += ColumnPixels(c);
  }
  return -1;
}

// Walks the columns in a ring from the one beside `from`, by step 1 or -1, and tests `from` itself
// last, so that one comes back only when no other is editable for the current element. The second
// modulo keeps a leftward step positive: from 0 with 4 columns, -1 becomes 3. Returns -1 when none
// is editable, or there are no columns.
int EditableColumn(int from, int step) {
  const int n = ColumnCount();
  for (int i = 1; i <= n; ++i) {
    const int c = ((from + step * i) % n + n) % n;
    if (IsFieldEnterEditable(E().kind, E().current, Columns()[static_cast<std::size_t>(c)])) return c;
  }
  return -1;
}

// Both scrolls come before the rectangle is computed, because it depends on the row's place in the
// list and on firstVisible.
void OpenCaretCell(WindowHandle dialog) {
  ScrollCaretIntoView(dialog);
  ScrollToCurrentColumn(dialog);
  OpenFieldCellEditor(dialog, GridCellRect(dialog));
}

// Moves the view only; the current column stays, and may end up outside the visible ones. The two
// end codes step five columns like the page codes instead of going to the ends.
void ScrollColumns(WindowHandle dialog, const Message& m) {
  int first = G().firstVisible;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: --first; break;
    case platform::ScrollCode::LineDown: ++first; break;
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: first -= kPageStep; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: first += kPageStep; break;
    case platform::ScrollCode::ThumbTrack:
    case platform::ScrollCode::ThumbPosition: first = m.scrollPosition; break;
    default: return;
  }
  first = std::clamp(first, 0, std::max(ColumnCount() - 1, 0));
  if (first != G().firstVisible) {
    G().firstVisible = first;
    platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), first);
    RedrawTable(dialog);
  }
  // The bar must not keep the focus: the column and step keys are caught by a filter on the list.
  platform::GiveFocus(List(dialog));
}

// ---- Keys and mouse of list 200.

void MoveColumn(WindowHandle dialog, int step) {
  // Going left, the view stays put while the current column is right of the first visible one;
  // otherwise both go back by one. With columns 2 and up showing and column 2 current, the step
  // shows and selects column 1. The left case does its own scrolling because ScrollToCurrentColumn
  // only moves the view to the right.
  if (step < 0) {
    if (G().firstVisible < G().column) {
      SetColumn(G().column - 1);
    } else if (G().firstVisible > 0) {
      --G().firstVisible;
      SetColumn(G().column - 1);
      platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), G().firstVisible);
    }
  } else if (G().column + 1 < ColumnCount()) {
    SetColumn(G().column + 1);
    ScrollToCurrentColumn(dialog);
  }
  ShowCaret(dialog);
  RedrawTable(dialog);
}

// Alt+Enter and Alt+double click: the value of the initial condition of
// the current field; false when the field has none.
bool OpenInitialConditionValueDialog(WindowHandle dialog) {
  const int word = RunOptionWord();
  if (word < 1) return false;
  RunPideValorCondIniDato(dialog, word);
  return true;
}

// Returns true for the keys it has acted on. Alt+Enter counts as such even when the field has no
// initial condition, and it arrives as a system key because Alt is down.
bool GridKeyFilter(Message& m) {
  const WindowHandle dialog = platform::ParentOf(m.window);
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  if (m.id == platform::Msg::KeyDown && ctrl && (m.key == platform::key::kLeft || m.key == platform::key::kRight)) {
    MoveColumn(dialog, m.key == platform::key::kLeft ? -1 : 1);
    return true;
  }
  if (m.id == platform::Msg::KeyDown && (m.key == platform::key::kAdd || m.key == platform::key::kSubtract)) {
    // The step acts on the caret cell, so the cell is brought into view first and the change can
    // be seen.
    ScrollCaretIntoView(dialog);
    ScrollToCurrentColumn(dialog);
    StepFieldCell(dialog, m.key == platform::key::kAdd ? 1 : -1);
    return true;
  }
  if (m.id == platform::Msg::SysKeyDown && m.key == platform::key::kEnter) {
    OpenInitialConditionValueDialog(dialog);
    return true;
  }
  return false;
}

// Over the value area the pointer is the hand. A click there puts the caret
// on the row and makes the column under the pointer current; Ctrl steps its
// value down, Shift up; a double click opens the cell editor, or with Alt
// asks the value of the field's initial condition when it has one.
bool FieldGridListMouse(const Message& m) {
  const WindowHandle list = m.window;
  const int row = platform::ListItemFromPoint(list, m.point);
  const platform::Rect rect = row >= 0 ? platform::ListItemRect(list, row) : platform::Rect{};
  // Points over the element columns or below the rows are not handled here.
  if (row < 0 || m.point.x < ValueLeft(rect)) return false;
  platform::SetCursorShape(platform::CursorShape::Hand);
  // Moving over the values and releasing the button change nothing but the pointer.
  if (m.id == platform::Msg::MouseMove || m.id == platform::Msg::LeftButtonUp) return false;
  const WindowHandle dialog = platform::ParentOf(list);
  platform::GiveFocus(list);
  platform::SetListCaret(list, row);
  const int column = ColumnAt(rect, m.point.x);
  // Right of the last column the click still moves the caret to the row, but the current column
  // stays.
  if (column < 0) {
    ShowCaret(dialog);
    return true;
  }
  if (column != G().column) {
    SetColumn(column);
    ScrollToCurrentColumn(dialog);
  }
  ShowCaret(dialog);
  if (m.id == platform::Msg::LeftButtonDoubleClick) {
    const bool alt = (m.modifiers & platform::mod::kAlt) != 0;
    // Alt on a field without an initial condition falls through to the cell editor, like a plain
    // double click.
    if (!alt || !OpenInitialConditionValueDialog(dialog)) OpenFieldCellEditor(dialog, GridCellRect(dialog));
  } else {
    StepByClickModifiers(dialog, m.modifiers);
  }
  return true;
}

// ---- Drawing.

void DrawGridRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= Count()) return;
  const int element = ElementAt(item.item);
  // Elements before the first editable one are shown in grey.
  const int state = element < FirstEditable() ? ui::kStyleGreyText : ui::kColourBySelection;
  ui::DrawElementItem(item, static_cast<unsigned>(E().kind), state, ui::kViewDialogs, ui::ListRowWord(ListLayout()),
                      E().gridPixels);
  int left = ValueLeft(item.rect);
  for (int c = G().firstVisible; c < ColumnCount() && left < item.rect.right; ++c) {
    // The cell ends half a character short of its column to leave a gap, and is cut at the row's
    // edge. With characters of 8, a column of 80 at 300 paints 300 to 376 and the next starts at
    // 380.
    const platform::Rect cell{left, item.rect.top, std::min(left + ColumnPixels(c) - CharWidth() / 2, item.rect.right),
                              item.rect.bottom};
    DrawFieldValueCell(item, element, Columns()[static_cast<std::size_t>(c)], cell);
    if (element == E().current && c == G().column) DrawCaretCellFrame(*item.canvas, cell);
    left += ColumnPixels(c);
  }
}

// The header over the table: the caret number and the selected count over
// the element columns, the abbreviation of each visible column's field.
void DrawFieldGridHeader(WindowHandle dialog, const platform::DrawItemInfo& item) {
  platform::Canvas& c = *item.canvas;
  c.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonFace)));
  c.SetBackMode(platform::BackMode::Transparent);
  c.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  const WindowHandle list = List(dialog);
  // The caret counts from 0 and is shown from 1, so no caret (-1) reads 0. The third row with two
  // rows selected reads "3-S:2".
  std::string caret = std::to_string(platform::ListCaret(list) + 1);
  const int selected = platform::ListSelectedCount(list);
  if (selected > 0) caret += "-S:" + std::to_string(selected);
  c.TextOut(item.rect.left + 2, item.rect.top, caret);
  // Taken from a list row, not from the header's own rectangle, so that the headings line up with
  // the values.
  int left = ValueLeft(CaretRowRect(dialog));
  for (int col = G().firstVisible; col < ColumnCount() && left < item.rect.right; ++col) {
    c.TextOut(left + 2, item.rect.top, platform::Utf8From1252(FieldAbbreviation(E().kind, Columns()[static_cast<std::size_t>(col)])));
    left += ColumnPixels(col);
  }
}

// ---- Printing.

void PrintFieldGrid(WindowHandle dialog) {
  // Prints the selected rows; the caret row alone does not count as a selection.
  std::vector<int> rows = platform::ListSelectedItems(List(dialog));
  if (rows.empty()) {
    services::ShowErrorById(kStrNoSelection);
    return;
  }
  std::vector<int> elements;
  for (int row : rows) elements.push_back(ElementAt(row));
  PrintFieldTable(dialog, E().kind, Columns(), elements, ui::ListShowsNames(ListLayout()));
}

// ---- Set-up and commands.

void PlaceHeader(WindowHandle dialog) {
  const WindowHandle list = List(dialog);
  const WindowHandle header = platform::DialogItem(dialog, kGridHeader);
  const platform::Rect lr = platform::WindowRect(list);
  const platform::Point topLeft = platform::ToClient(dialog, {lr.left, lr.top});
  const int height = std::max(platform::ListItemHeight(list), 12);
  platform::MoveWindowTo(header, {topLeft.x, topLeft.y, topLeft.x + lr.Width(), topLeft.y + height});
  platform::MoveWindowTo(list, {topLeft.x, topLeft.y + height, topLeft.x + lr.Width(), topLeft.y + lr.Height()});
  platform::ShowWindowAs(header, platform::ShowMode::Normal);
}

// The widths and gridPixels are set before the one-field set-up runs, so they are ready for
// whatever it measures or draws. The hidden controls, the button and the title come after it, so
// that the table's settings have the last word.
std::intptr_t OnCreateGrid(const Message& m) {
  const WindowHandle dialog = m.window;
  G().widths.clear();
  for (int code : Columns()) G().widths.push_back(std::max(FieldValueColumnWidth(E().kind, code), kMinColumnWidth));
  int sum = 0;
  for (int c = 0; c < ColumnCount(); ++c) sum += ColumnPixels(c);
  const int client = platform::ClientRect(List(dialog)).Width();
  // The value area gets what the element columns leave, but no more than the chosen columns need.
  // With a client width of 600 and 250 for the element, 350 remain: columns of 480 in all get 350
  // and are scrolled, columns of 200 get just 200. A negative remainder becomes 0.
  E().gridPixels = std::clamp(client - ui::ListColumnWidth(ListLayout()), 0, sum);
  // The position may come from an earlier opening with a longer list.
  G().firstVisible = std::clamp(G().firstVisible, 0, std::max(ColumnCount() - 1, 0));
  EditaCampoDatosDlgProc(m);
  for (int id : kHiddenInTable) platform::ShowWindowAs(platform::DialogItem(dialog, id), platform::ShowMode::Hide);
  platform::SetItemText(dialog, kNext, services::LoadResString(kStrChooseFields));
  platform::EnableItem(dialog, kNext, true);
  PlaceHeader(dialog);
  const WindowHandle bar = platform::DialogItem(dialog, kGridScroll);
  platform::SetScrollControl(bar, 0, std::max(ColumnCount() - 1, 0), 1, G().firstVisible);
  platform::ShowWindowAs(bar, platform::ShowMode::Normal);
  platform::SetDialogCaption(dialog, Title());
  services::ShellState().helpContextId = kGridHelpContext;
  const WindowHandle list = List(dialog);
  platform::SetControlKeyFilter(list, GridKeyFilter);
  platform::SetControlMouseFilter(list, FieldGridListMouse);
  ShowCaret(dialog);
  return 0;
}

// F8: a new element of the kind through the element dialog, modelled on
// the caret element. Once added (the last record of the kind) it is the
// caret row and the current element, and the table shows its first column.
void AddElementRow(WindowHandle dialog) {
  const int before = Count();
  // Taken before the dialog opens, to be handed to RefillList afterwards.
  const std::vector<int> selected = SelectedElements(dialog);
  // Both tests must pass: a positive result and a larger count. Otherwise the table is left
  // untouched.
  if (OpenElementDialog(dialog, E().kind, E().current, 0) <= 0 || Count() <= before) return;
  const int added = Count() - 1;
  E().current = added;
  G().firstVisible = 0;
  SetColumn(0);
  platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), 0);
  RefillList(dialog, selected, added);
  RedrawTable(dialog);
  platform::GiveFocus(List(dialog));
}

bool FocusIn(WindowHandle dialog, int id) { return platform::FocusedWindow() == platform::DialogItem(dialog, id); }

std::intptr_t OnCommandGrid(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.commandId) {
    // Enter opens the caret cell only while the list has the focus; from any other control it goes
    // to the one-field procedure.
    case 1:
      if (FocusIn(dialog, kList)) {
        OpenCaretCell(dialog);
        return 1;
      }
      break;
    // Esc in the cell's edit field is left to the one-field procedure; anywhere else it closes the
    // table with -1.
    case 2:
      if (!FocusIn(dialog, kEdit)) {
        platform::EndDialog(dialog, -1);
        return 1;
      }
      break;
    case kPrint: PrintFieldGrid(dialog); return 1;
    case kNewElementKey: AddElementRow(dialog); return 1;
    // The one-field form's next button serves here to choose the fields again. The command is
    // posted, not sent, so it waits in the queue while this dialog is closed.
    case kNext: {
      const WindowHandle work = services::ShellState().workWindow;
      if (work != platform::kNoWindow) platform::PostMsg(work, platform::CommandMessage(kCmdChooseFields));
      platform::EndDialog(dialog, 0);
      return 1;
    }
    default: break;
  }
  return EditaCampoDatosDlgProc(m);
}

// Takes the messages the table treats differently and passes the rest on. Horizontal scrolling
// from another control is answered without action.
std::intptr_t EditSeveralFieldsDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGrid(m);
    case platform::Msg::Command: return OnCommandGrid(m);
    case platform::Msg::HScroll:
      if (m.control == platform::DialogItem(m.window, kGridScroll)) ScrollColumns(m.window, m);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kGridHeader) {
        DrawFieldGridHeader(m.window, *m.drawItem);
        return 1;
      }
      if (m.drawItem->controlId == kList) {
        DrawGridRow(*m.drawItem);
        return 1;
      }
      return EditaCampoDatosDlgProc(m);
    default: return EditaCampoDatosDlgProc(m);
  }
}

}  // namespace

// The mask keeps the index within the four lists, so a kind of 5 would use list 1. The reference
// is to the live list: it must not change while the table is open, since the widths are computed
// only at creation.
std::vector<int>& ChosenFieldList(int kind) { return G().chosen[static_cast<std::size_t>(kind & 3)]; }
std::vector<int>& StoredFieldList(int kind) { return G().stored[static_cast<std::size_t>(kind & 3)]; }

// Enter in the table: up and down keep the column; left and right walk the
// editable columns, a wrap taking the row above or below; then the cell
// editor opens on the new cell.
void MoveAfterEnterInGrid(WindowHandle dialog) {
  // Set separately for each kind: 1 up, 2 down, 3 right, 4 left. Another value leaves the caret
  // where it is.
  const int preference = services::pref::Byte(kMoveAfterEnterPreference + E().kind);
  if (preference < 1 || preference > 4 || ColumnCount() == 0) return;
  const WindowHandle list = List(dialog);
  const int row = platform::ListCaret(list);
  int target = row;
  int column = G().column;
  if (preference == 1 || preference == 2) {
    if (!IsFieldEnterEditable(E().kind, E().current, E().code)) return;
    target = preference == 1 ? row - 1 : row + 1;
  } else {
    column = EditableColumn(G().column, preference == 3 ? 1 : -1);
    if (column < 0) return;
    // A column not beyond the old one means the walk wrapped. With four editable columns, right
    // from column 3 gives 0 and takes the row below. A single editable column comes back as
    // itself, which also counts as a wrap, so the row still changes.
    if (preference == 3 && column <= G().column) target = row + 1;
    if (preference == 4 && column >= G().column) target = row - 1;
  }
  // Past either end of the editable rows nothing moves and no editor opens.
  if (target < FirstEditable() || target >= Count()) return;
  if (target != row) {
    // A new row starts from the first column; OpenCaretCell then scrolls right as far as the
    // target column needs.
    G().firstVisible = 0;
    platform::SetScrollControlPosition(platform::DialogItem(dialog, kGridScroll), 0);
    platform::SetListCaret(list, target);
  }
  SetColumn(column);
  ShowCaret(dialog);
  RedrawTable(dialog);
  OpenCaretCell(dialog);
}

// Starts from a fresh editing state, and sets the kind before the columns are counted, since
// Columns() depends on it. Returns -1 without opening anything when no fields are chosen for the
// kind.
int EditSeveralFieldsBySelection(WindowHandle owner, int kind, int element) {
  E() = Editing();
  E().kind = kind;
  E().grid = true;
  if (ColumnCount() == 0) return -1;
  // Fits the column remembered from the last use to the present list and sets E().code before the
  // dialog is created.
  SetColumn(G().column);
  const int result = RunEditingPass(owner, element, EditSeveralFieldsDlgProc);
  // With the table closed the lists reserve no value area again.
  E().grid = false;
  E().gridPixels = 0;
  return result;
}

}  // namespace byselection

// Nothing opens when the choice of fields returns false. The result of the editing pass is not
// used.
void EditSeveralFields(platform::WindowHandle owner, int kind, int element) {
  if (byselection::ChooseFieldsToEdit(owner, kind)) byselection::EditSeveralFieldsBySelection(owner, kind, element);
}

void EditFieldsOfStoredList(platform::WindowHandle owner, int kind, int element) {
  if (byselection::ChooseFieldsFromStoredList(owner, kind)) {
    byselection::EditSeveralFieldsBySelection(owner, kind, element);
  }
}

}  // namespace editors
