// The conditions list window: one list of the conditions in force, or a
// main list whose picked rows are repeated, in order, in a list above it.
#include "ui/conditions_list_window.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/window_positions.h"

namespace ui {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr char kConditionsListClass[] = "ProgHorProgCI";
constexpr int kStrPickCaption = 4812;  // "Seleccione las que desee que se actualicen"
// Index of the preferences byte that holds the two layout bits; the writes here mask those bits so
// that the byte's other bits survive.
constexpr int kModeByte = 170;
constexpr int kConditionNameChars = 10;
// Counted in average character widths of the bold font, not in pixels.
constexpr int kNameColumnWidth = 9;
constexpr int kRowIndent = 2;  // the text's left margin in a row

// The state of the single window. Entry i of the rows belongs to item i of the main list, so both
// must be filled in the same order.
struct ConditionsWindow {
  WindowHandle window = platform::kNoWindow;
  std::vector<ConditionsListRow> rows;
};
ConditionsWindow& W() {
  static ConditionsWindow state;
  return state;
}

// Returns a reference, so an assignment through it changes the stored preferences directly.
std::uint8_t& Mode() { return services::ShellState().preferences[kModeByte]; }
bool TwoLists() { return (Mode() & kTwoListLayout) != 0; }
WindowHandle Child(int id) { return platform::ChildById(W().window, id); }

// Falls back to 16 while the shell has no measured height, so rows and layout don't collapse to
// zero.
int LineHeight() {
  const int h = services::ShellState().fonts.boldLineHeight;
  return h > 0 ? h : 16;
}

// The main row that a row of the picked list repeats: its text holds the
// main row's index after the first character.
int MainRowOf(const std::string& pickedText) { return pickedText.size() > 1 ? std::stoi(pickedText.substr(1)) : -1; }

// An index without an entry gives a default row, which lets the callers skip a bounds check when
// the list has more items than there are rows.
ConditionsListRow RowData(int row) {
  const auto& rows = W().rows;
  return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : ConditionsListRow{};
}

// Builds the part shown after the name. The top bit of the word is masked off as it isn't part of
// the number. In the picked list a value follows as its high and low halves: a word of 5 with the
// value 196610 (3 * 65536 + 2) reads "5 - 3_2".
std::string ConditionRowText(int mainRow, bool picked) {
  const std::string text = platform::ListItemText(Child(kConditionsMainList), mainRow);
  if (!TwoLists()) return text;
  const ConditionsListRow data = RowData(mainRow);
  std::string shown = data.value == kRowNotCounted ? "NC" : std::to_string(data.word & 0x7FFF);
  if (picked && data.value != kRowNoValue && data.value != kRowNotCounted) {
    // Unsigned, so that the shift brings in zeros and a value with its top bit set still splits
    // into two plain 16-bit halves.
    const auto value = static_cast<std::uint32_t>(data.value);
    shown += " - " + std::to_string(value >> 16) + "_" + std::to_string(value & 0xFFFF);
  }
  return shown;
}

// Draws a row of either list. An item of the picked list carries just an index, so its name and
// numbers are looked up through the main list and the rows.
void DrawConditionRow(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const bool pickedList = item.controlId == kConditionsPickedList;
  const int mainRow = pickedList ? MainRowOf(platform::ListItemText(item.control, item.item)) : item.item;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  // Painting also records the selection: the picked flag in the row's word follows the state the
  // main list was last painted with, and the word's other bits stay as they are.
  if (TwoLists() && !pickedList && mainRow >= 0 && mainRow < static_cast<int>(W().rows.size())) {
    std::uint16_t& word = W().rows[static_cast<std::size_t>(mainRow)].word;
    word = static_cast<std::uint16_t>(selected ? word | kRowPicked : word & ~kRowPicked);
  }
  services::SetSystemColours(canvas, TwoLists() && selected ? 1 : 0);
  // The font the rows' height is measured with: a row never runs into the next.
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  // The fill takes the background colour from the canvas, so the colours have to be set before it.
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const std::string text = platform::ListItemText(Child(kConditionsMainList), mainRow);
  platform::Rect box = item.rect;
  box.left += kRowIndent;
  if (!TwoLists()) {
    canvas.DrawText(box, text, platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
    return;
  }
  // With an average width of 7 the name column takes 63 pixels, and the numbers start at the same
  // x in each row. The lower bound of 1 keeps the column from vanishing if the metrics report 0.
  const int nameWidth = kNameColumnWidth * std::max(canvas.Metrics().averageWidth, 1);
  platform::Rect name = box;
  name.right = std::min(box.right, box.left + nameWidth);
  canvas.DrawText(name, text.substr(0, kConditionNameChars), platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  platform::Rect rest = box;
  rest.left = name.right;
  canvas.DrawText(rest, ": " + ConditionRowText(mainRow, pickedList), platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

// A click in the main list: the clicked row joins or leaves the picked list.
void OnMainListClick() {
  if (!TwoLists()) return;
  const WindowHandle main = Child(kConditionsMainList);
  const WindowHandle picked = Child(kConditionsPickedList);
  const int row = platform::ListCurrent(main);
  if (row < 0) return;
  const bool selected = platform::ListSelected(main, row);
  // The picked list is kept in ascending order of main row, so the search stops at the first item
  // not below the clicked row. With rows 2 and 7 picked, selecting 5 stops at position 1 and is
  // inserted between them.
  int at = 0;
  const int count = platform::ListCount(picked);
  while (at < count && MainRowOf(platform::ListItemText(picked, at)) < row) ++at;
  const bool present = at < count && MainRowOf(platform::ListItemText(picked, at)) == row;
  if (!selected && present) platform::ListDeleteItem(picked, at);
  if (selected && !present) {
    // The item is one character followed by the main row's index, as in "D5". A blank stands in
    // for an empty text so that the index still starts at the second character, where MainRowOf
    // reads it.
    const std::string text = platform::ListItemText(main, row);
    platform::ListInsertItem(picked, at, std::string(1, text.empty() ? ' ' : text[0]) + std::to_string(row));
  }
  // The picked list's height depends on its count, so the three controls are placed again.
  RelayoutConditionsWindow();
}

// Created at a token size; LayoutConditionsWindow gives the real one. Without the notify style the
// picked list sends no selection changes, so clicks there leave the picks alone.
WindowHandle MakeList(WindowHandle parent, int id, bool notify) {
  platform::ControlTemplate list;
  list.kind = platform::ControlKind::ListBox;
  list.className = "LISTBOX";
  list.id = id;
  list.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll |
               platform::kListOwnerDrawFixed | platform::kListHasStrings | platform::kListMultipleSel |
               platform::kListNoIntegralHeight | (notify ? platform::kListNotify : 0);
  const WindowHandle made = platform::CreateControl(parent, list, {0, 0, 1, 1});
  platform::SetListItemHeight(made, LineHeight());
  return made;
}

std::intptr_t OnCreateConditionsList(WindowHandle window) {
  W().window = window;
  // A new window starts with the single list whatever layout the preferences held;
  // SetConditionsListMode switches it afterwards.
  Mode() &= static_cast<std::uint8_t>(~(kConditionsLayout | kTwoListLayout));
  const WindowHandle main = MakeList(window, kConditionsMainList, true);
  const WindowHandle picked = MakeList(window, kConditionsPickedList, false);
  platform::ControlTemplate caption;
  caption.kind = platform::ControlKind::Static;
  caption.className = "STATIC";
  caption.id = kConditionsCaption;
  caption.text = services::LoadResString(kStrPickCaption);
  caption.style = platform::kStyleChild | platform::kStyleVisible | platform::kStaticCentre;
  const WindowHandle text = platform::CreateControl(window, caption, {0, 0, 1, 1});
  for (WindowHandle child : {main, picked, text}) platform::SetControlFont(child, services::ShellState().fonts.boldFont);
  return 0;
}

// Closing hides the window instead of destroying it, so its lists, rows and handle remain valid
// for the next showing.
void OnClose(WindowHandle window) {
  services::SaveWindowPlacement(services::kTwoListWindowRecord, window);
  platform::ShowWindowAs(window, platform::ShowMode::Hide);
  platform::ActivateWindow(services::ShellState().mainWindow);
}

std::intptr_t ConditionsListProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateConditionsList(m.window);
    case Msg::Size: {
      const platform::Rect client = platform::ClientRect(m.window);
      LayoutConditionsWindow(client.Width(), client.Height());
      services::SaveWindowPlacement(services::kTwoListWindowRecord, m.window);
      return 0;
    }
    case Msg::Move: services::SaveWindowPlacement(services::kTwoListWindowRecord, m.window); return 0;
    case Msg::Close: OnClose(m.window); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawConditionRow(*m.drawItem);
      return 1;
    case Msg::Command:
      if (m.commandId == kConditionsMainList && m.notifyCode == platform::notify::kListSelChange) OnMainListClick();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool RegisterConditionsListClass() {
  platform::WindowClass cls;
  cls.name = kConditionsListClass;
  cls.procedure = ConditionsListProcedure;
  return platform::RegisterWindowClass(cls);
}

WindowHandle CreateConditionsListWindow(WindowHandle mainWindow) {
  platform::WindowSpec spec;
  spec.className = kConditionsListClass;
  spec.style = platform::kStylePopup | platform::kStyleCaption | platform::kStyleSysMenu | platform::kStyleThickFrame;
  spec.parent = mainWindow;
  spec.rect = {0, 0, 300, 300};
  // Cleared before creation, because the Create handler stores the window's handle in this state
  // and a later reset would wipe it.
  W() = ConditionsWindow{};
  const WindowHandle window = platform::CreateAppWindow(spec);
  if (window == platform::kNoWindow) return window;
  services::ShellState().twoListWindow = window;
  services::PlaceWindowAtRecord(window, services::kTwoListWindowRecord, false);
  return window;
}

// The mode is merged in unmasked, so it must hold layout bits alone; any other bit would be set in
// the shared preferences byte and stay there.
void SetConditionsListMode(std::uint8_t mode) {
  Mode() = static_cast<std::uint8_t>((Mode() & ~(kConditionsLayout | kTwoListLayout)) | mode);
  RelayoutConditionsWindow();
}

std::uint8_t ConditionsListMode() { return Mode() & (kConditionsLayout | kTwoListLayout); }

std::vector<ConditionsListRow>& ConditionsListRows() { return W().rows; }

// Does nothing until the window exists, so the mode can be set earlier.
void RelayoutConditionsWindow() {
  if (W().window == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(W().window);
  LayoutConditionsWindow(client.Width(), client.Height());
}

// Widens the window until the longest text of the main list fits; it doesn't narrow a wider window
// or change the height. The text is measured in the bold font because the rows are drawn in it.
void FitConditionsWindowToRows() {
  const WindowHandle window = W().window;
  if (window == platform::kNoWindow) return;
  const WindowHandle main = Child(kConditionsMainList);
  platform::Canvas canvas = platform::QueryCanvas();
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  int widest = 0;
  for (int row = 0; row < platform::ListCount(main); ++row) {
    widest = std::max(widest, canvas.TextExtent(platform::ListItemText(main, row)).width);
  }
  // The list's frame, its vertical scroll bar (a list's client area takes it
  // in) and the window's frame around the text.
  const int listFrame = platform::WindowRect(main).Width() - platform::ClientRect(main).Width();
  const int windowFrame = platform::WindowRect(window).Width() - platform::ClientRect(window).Width();
  // For example, a text of 200 with margins of 4, a list frame of 2, a scroll bar of 17 and a
  // window frame of 16 needs 239.
  const int needed = widest + 2 * kRowIndent + listFrame + platform::ScrollBarThickness() + windowFrame;
  const platform::Rect outer = platform::WindowRect(window);
  if (outer.Width() < needed) platform::ResizeWindow(window, {needed, outer.Height()});
}

void LayoutConditionsWindow(int width, int height) {
  const WindowHandle main = Child(kConditionsMainList);
  const WindowHandle picked = Child(kConditionsPickedList);
  const WindowHandle caption = Child(kConditionsCaption);
  // With one list the other two controls are shrunk to nothing rather than hidden, so going back
  // to two lists takes just another layout.
  if (!TwoLists()) {
    platform::MoveWindowTo(main, {0, 0, width, height});
    platform::MoveWindowTo(picked, {0, 0, 0, 0});
    platform::MoveWindowTo(caption, {0, 0, 0, 0});
    return;
  }
  const int line = LineHeight();
  const int rows = platform::ListCount(picked);
  // The picked list grows with its rows until three line heights are left for the caption and the
  // main list. With a line of 16, a height of 300 and 3 rows it takes 56, the caption spans 60 to
  // 76 and the main list starts at 80; 20 rows would be held to 252. In a window shorter than
  // three lines it gets 0.
  const int pickedHeight = rows == 0 ? 0 : std::max(0, std::min(line / 2 + line * rows, height - 3 * line));
  platform::MoveWindowTo(picked, {0, 0, width, pickedHeight});
  platform::MoveWindowTo(caption, {0, pickedHeight + line / 4, width, pickedHeight + line / 4 + line});
  // The bottom edge is held at or below the top edge, so a very low window gives an empty list and
  // not a negative height.
  platform::MoveWindowTo(main, {0, pickedHeight + 3 * line / 2, width, std::max(height, pickedHeight + 3 * line / 2)});
}

}  // namespace ui
