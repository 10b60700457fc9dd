/*
 * Turns a window's menu into a flat list of commands and lets the user search, print or choose
 * one. RunMenuListDialog puts the owner and the search flag in the static MenuListDialog, then
 * runs the dialog, whose Create message fills the rows from the owner's menu through FillMenuList.
 * Drawing, searching, printing and choosing read those rows by list index, so the list control
 * must hold them in the same order. The dialog does not carry out the chosen command: it ends with
 * the command's id, which goes back to the caller.
 */
#include "app/menu_list_dialog.h"

#include <algorithm>
#include <sstream>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/text_search.h"
#include "ui/dialog_list_scroll.h"
#include "ui/owner_draw.h"
#include "ui/text_search_dialog.h"

namespace app {
namespace {

using platform::WindowHandle;

constexpr int kMenuList = 200;
constexpr int kRowNumber = 201;
constexpr int kScrollBar = 224;
constexpr int kLayoutButton = 11000;
constexpr int kPrint = 998;
constexpr int kSearch = 999;
// KeyCommand gives F2 and F11 command ids of their own, so OnCommandMenuList handles each key
// beside the button that does the same.
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kLayoutKey = services::KeyCommand(platform::key::kF11);
constexpr int kMenuListHelpTopic = 2584;
constexpr int kLayoutPreference = 400;
constexpr std::uint8_t kLayoutBit = 0x08;
constexpr int kMaxDepth = 10;
constexpr std::size_t kPathLimit = 400;
// Where the path begins in a row: one character, then seven for the command id. FillMenuList,
// RowCommand and RowPath must agree on this.
constexpr std::size_t kPathStart = 8;
constexpr int kStrNotFound = 258;
constexpr int kStrPrintTitle = 4966;
constexpr std::size_t kTitleLimit = 31;
constexpr int kMenuListReport = 19;
constexpr int kPrintCharsPerLine = 72;
constexpr int kPrintLinesPerPage = 20;

struct MenuListDialog {
  WindowHandle owner = platform::kNoWindow;
  bool searchAtOpen = false;
  std::vector<std::string> rows;  // cp1252, as MenuListRows gives them
};

// The one instance, shared by the procedure and its helpers. It outlives the dialog, so
// RunMenuListDialog sets the owner anew and Create clears the rows.
MenuListDialog& OpenMenuListDialog() {
  static MenuListDialog d;
  return d;
}

// The layout bit decides three things: which template is run, where the dialog is placed, and
// whether its position is remembered on closing.
bool LayoutOne() { return services::pref::AnyBit(kLayoutPreference, kLayoutBit); }

// The item text without "&" and without its accelerator part.
std::string ItemLabel(const std::string& text) {
  std::string label;
  // With no tab in the text, find gives npos and substr takes it whole. "&Abrir\tCtrl+A" becomes
  // "Abrir".
  for (char c : text.substr(0, text.find('\t'))) {
    if (c != '&') label += c;
  }
  return label;
}

// Walks the menu depth first, so rows come out in menu order. The callers start at depth 1, and a
// submenu below level 10 adds nothing, which bounds the recursion.
void FillMenuList(platform::MenuHandle menu, const std::string& path, int depth, std::vector<std::string>& rows) {
  if (depth > kMaxDepth) return;
  for (int position = 0; position < platform::MenuItemCount(menu); ++position) {
    const std::string label =
        platform::Cp1252FromUtf8(ItemLabel(platform::MenuItemText(menu, platform::MenuItemRef::Position(position))));
    // An item without text, as a separator is, gets no row; a submenu without text is skipped with
    // all it holds.
    if (label.empty()) continue;
    const std::string itemPath = path.empty() ? label : path + " - " + label;
    const platform::MenuHandle sub = platform::SubMenu(menu, position);
    if (sub != platform::kNoMenu) {
      // Once the path has 400 bytes, deeper submenus keep it as it is instead of adding their own
      // label. The test looks at the path before the label is added, so a path can end somewhat
      // longer than the limit.
      FillMenuList(sub, path.size() < kPathLimit ? itemPath : path, depth + 1, rows);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, position);
    if (id <= 0) continue;
    std::string number = std::to_string(id);
    // Pads the id to seven characters but never cuts it: id 1176 under "Archivo - Abrir" gives the
    // row "A1176   Archivo - Abrir", with the path at position 8.
    number.resize(std::max<std::size_t>(number.size(), kPathStart - 1), ' ');
    rows.push_back(std::string(1, itemPath.front()) + number + itemPath);
  }
}

// The conversion stops at the padding blanks, so "1176   " gives 1176.
int RowCommand(const std::string& row) { return std::atoi(row.substr(1, 7).c_str()); }
std::string RowPath(const std::string& row) { return row.substr(kPathStart); }
// The status-line help of a command: that of its id's low 12 bits.
std::string RowHelp(const std::string& row) {
  return platform::Cp1252FromUtf8(services::LoadResString(platform::CommandBase(RowCommand(row)) & 0xFFF));
}
std::string RowLine(const std::string& row) {
  const std::string help = RowHelp(row);
  return help.empty() ? RowPath(row) + ": " : RowPath(row) + ": " + help;
}

// Asks the owner's menu for the state at the time of the call, so drawing and choosing follow the
// menu as it is then and not as it was when the rows were made.
bool CommandGrey(int id) {
  const platform::MenuHandle menu = platform::WindowMenu(OpenMenuListDialog().owner);
  return (platform::MenuItemState(menu, platform::MenuItemRef::Id(id)) &
          (platform::menuflag::kGrey | platform::menuflag::kDisabled)) != 0;
}

WindowHandle List(WindowHandle dialog) { return platform::DialogItem(dialog, kMenuList); }
// Gives 0 when no row is selected. FillMenuList keeps no id of 0 or less, so 0 cannot be mistaken
// for a command.
int SelectedCommand(WindowHandle dialog) {
  const int row = platform::ListCurrent(List(dialog));
  return row >= 0 && row < static_cast<int>(OpenMenuListDialog().rows.size()) ? RowCommand(OpenMenuListDialog().rows[row]) : 0;
}

void Close(WindowHandle dialog, int result) {
  if (LayoutOne()) services::RememberDialogPosition(dialog);
  platform::EndDialog(dialog, result);
}

std::intptr_t OnCreateMenuList(WindowHandle dialog) {
  if (LayoutOne()) {
    services::PlaceDialogNearOwner(dialog);
  } else {
    services::CentreDialog(dialog);
  }
  services::ShellState().activeDialog = dialog;
  OpenMenuListDialog().rows.clear();
  const platform::MenuHandle menu = platform::WindowMenu(OpenMenuListDialog().owner);
  if (menu != platform::kNoMenu) FillMenuList(menu, "", 1, OpenMenuListDialog().rows);
  const WindowHandle list = List(dialog);
  for (const std::string& row : OpenMenuListDialog().rows) platform::ListAddItem(list, platform::Utf8From1252(row));
  services::ShellState().helpContextId = kMenuListHelpTopic;
  platform::SetListCurrent(list, 0);
  // Posted, not sent, so that the row number and the accept button are brought up to date after
  // Create has returned.
  platform::PostMsg(dialog, platform::CommandMessage(kMenuList, platform::notify::kListSelChange, list));
  // Also posted, and after the selection change, so the search starts from a dialog that is
  // already set up. The flag is then cleared, so that a further Create in the same run does not
  // search again.
  if (OpenMenuListDialog().searchAtOpen) platform::PostMsg(dialog, platform::CommandMessage(kSearch));
  OpenMenuListDialog().searchAtOpen = false;
  ui::DialogListOffset().maximum = static_cast<int>(kPathLimit);
  ui::ResetDialogScroll(dialog);
  return 1;
}

void DrawMenuRow(const platform::DrawItemInfo& item) {
  // An owner-drawn list can ask for item -1 when it is empty; that and any index beyond the rows
  // draw nothing.
  if (item.item < 0 || item.item >= static_cast<int>(OpenMenuListDialog().rows.size())) return;
  const std::string& row = OpenMenuListDialog().rows[item.item];
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const bool grey = CommandGrey(RowCommand(row));
  // Selected rows use style 1, or 2 when the command is grey; the others use 0 or the grey text
  // style.
  const int style = grey ? (selected ? 2 : ui::kStyleGreyText) : (selected ? 1 : 0);
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, style);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const std::string line = platform::Utf8From1252(RowLine(row));
  // The horizontal scroll drops characters from the start of the line. The limit keeps substr
  // within the text when the offset is greater than a short line's length.
  const std::size_t skip = std::min<std::size_t>(ui::DialogListOffset().offset, line.size());
  platform::Rect text = item.rect;
  canvas.DrawText(text, line.substr(skip),
                  platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  if (selected) ui::DrawSelectionFrame(canvas, item.rect, item.state);
}

void OnListChange(WindowHandle dialog, bool doubleClick) {
  const int row = platform::ListCurrent(List(dialog));
  platform::SetItemText(dialog, kRowNumber, row >= 0 ? std::to_string(row + 1) : "");
  const int id = SelectedCommand(dialog);
  // A grey command, or no selection, disables the accept button and returns before the double
  // click is looked at, so a double click on a grey row does not close the dialog.
  if (id == 0 || CommandGrey(id)) {
    platform::EnableItem(dialog, 1, false);
    return;
  }
  platform::EnableItem(dialog, 1, true);
  if (doubleClick) Close(dialog, id);
}

// Every word of the search text, each with its own pattern.
std::vector<services::SearchPattern> WordPatterns() {
  // BuildSearchPattern takes its text from the shared search text, so each word is put there in
  // turn. The full text is copied first and put back at the end, ready for the next search.
  const std::string text = services::CurrentSearchText();
  std::vector<services::SearchPattern> patterns;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    services::CurrentSearchText() = word;
    patterns.push_back(services::BuildSearchPattern());
  }
  services::CurrentSearchText() = text;
  return patterns;
}

void SearchMenuList(WindowHandle dialog) {
  const int count = static_cast<int>(OpenMenuListDialog().rows.size());
  const int selected = platform::ListCurrent(List(dialog));
  services::EnterModalState();
  const int accepted = ui::RunSearchDialog(dialog, ui::SearchDialogParam(ui::kSearchTitlePlain, 0));
  services::LeaveModalStateKeepDialog();
  // The search dialog was nested in this one, so this dialog is made the active one again, whether
  // or not the search was accepted.
  services::ShellState().activeDialog = dialog;
  if (accepted != 1) return;
  const std::vector<services::SearchPattern> patterns = WordPatterns();
  const int step = (services::SearchOptions() & services::kSearchUpward) != 0 ? -1 : 1;
  for (int visited = 1, row = selected; visited <= count; ++visited) {
    // Steps up or down and wraps round; adding count keeps the remainder from being negative. With
    // 5 rows, going down from row 4 gives 0 and going up from row 0 gives 4. The selected row
    // itself comes last.
    row = ((row + step) % count + count) % count;
    const std::string text = RowPath(OpenMenuListDialog().rows[row]) + RowHelp(OpenMenuListDialog().rows[row]);
    // The words may stand in any order, some in the path and some in the help. Without any word
    // the condition holds at once, and the search moves to the next row.
    if (std::all_of(patterns.begin(), patterns.end(),
                    [&text](const services::SearchPattern& p) { return services::SearchFindsIn(p, text); })) {
      platform::SetListCurrent(List(dialog), row);
      // Sent, so that the row number and the accept button already match the new row when the
      // search returns.
      platform::SendMsg(dialog, platform::CommandMessage(kMenuList, platform::notify::kListSelChange, List(dialog)));
      return;
    }
  }
  services::ShowErrorById(kStrNotFound);
}

// The document is named "Impresión de menú" whatever title heads its pages.
void PrintMenuList(WindowHandle dialog) {
  if (!services::StartPrintJob(dialog, services::LoadResString(kStrPrintTitle).substr(0, kTitleLimit))) return;
  for (const std::string& row : OpenMenuListDialog().rows) {
    // A result other than 0 stops the listing, but the page and the job are still ended below.
    if (services::PrintListingLine(platform::Utf8From1252(RowLine(row)), 0) != 0) break;
  }
  services::EndPrintPage(1);
  services::EndPrintJob(dialog);
}

void PrintMenuListCommand(WindowHandle dialog) {
  if (services::RunPrintTitleDialog(dialog, kStrPrintTitle, 1) == 0) return;
  // The printer is released only when its set-up succeeded.
  if (services::SetUpPrinterFor(dialog, kMenuListReport, kPrintCharsPerLine, kPrintLinesPerPage)) {
    PrintMenuList(dialog);
    services::ReleasePrinter();
  }
  services::ShellState().currentCommandId = 0;
}

std::intptr_t OnCommandMenuList(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kMenuList:
      if (m.notifyCode == platform::notify::kListSelChange) OnListChange(dialog, false);
      if (m.notifyCode == platform::notify::kListDoubleClick) OnListChange(dialog, true);
      break;
    case 1: Close(dialog, SelectedCommand(dialog)); break;
    case 2: Close(dialog, 0); break;
    case kSearch:
    case kSearchKey: SearchMenuList(dialog); break;
    case kPrint: PrintMenuListCommand(dialog); break;
    case kLayoutButton:
    case kLayoutKey:
      // The bit is switched before the dialog is reopened, because LayoutOne reads it when the
      // dialog is placed.
      services::pref::ToggleBits(kLayoutPreference, kLayoutBit);
      platform::ReopenInOtherLayout(dialog);
      break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: break;
  }
  return 1;
}

std::intptr_t ListaMenuDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMenuList(m.window);
    case platform::Msg::MeasureItem:
      // A quarter more than the bold line height, in whole numbers: 16 gives 20.
      m.measureItem->height = services::ShellState().fonts.boldLineHeight * 5 / 4;
      return 1;
    case platform::Msg::DrawItem: DrawMenuRow(*m.drawItem); return 1;
    case platform::Msg::HScroll: ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnCommandMenuList(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Builds the same rows as the dialog but without opening it or touching its state. No menu gives
// an empty list.
std::vector<std::string> MenuListRows(platform::MenuHandle menu) {
  std::vector<std::string> rows;
  if (menu != platform::kNoMenu) FillMenuList(menu, "", 1, rows);
  return rows;
}

int RunMenuListDialog(WindowHandle owner, bool searchAtOpen) {
  OpenMenuListDialog().owner = owner;
  OpenMenuListDialog().searchAtOpen = searchAtOpen;
  const int result = services::RunDialogInModalLevel(LayoutOne() ? "ListaMenu1" : "ListaMenu", owner, ListaMenuDlgProc);
  // A dialog that could not be run counts as no command chosen.
  return result == platform::kDialogFailed ? 0 : result;
}

}  // namespace app
