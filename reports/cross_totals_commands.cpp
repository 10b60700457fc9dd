// The commands of the cross totals window: order, level views, the first
// and last column, searches, the choice of rows and columns, the cell size,
// the colours, printing, saving and closing; and the kind names in its menu.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/editors.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/cross_totals_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/main_window_command.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::WindowHandle;

constexpr int kCrossTimetableFileKind = 6;
constexpr int kStrCrossChoose = 883;                 // "Elija "
constexpr int kStrLevelNotShown = 5324;
constexpr int kLevelChosenMark = 2;
constexpr int kNoLevelChosen = 255;
constexpr int kLevelMask = 0x7F;
// The two bits make up the level view: first only is 8, second only 16, side by side 24, and
// neither bit means both levels added.
constexpr std::uint8_t kViewFirstBit = 0x08;
constexpr std::uint8_t kViewSecondBit = 0x10;
constexpr int kRowOrderMenu = 1;
constexpr int kColumnOrderMenu = 2;

// Repaints the pane alone; changes that also touch what lies around it invalidate the work window
// instead.
void RepaintCross() { platform::InvalidateWindow(CrossPane()); }

// The menu update repaints by itself but returns early when the window has no menu, so the repaint
// here covers that case.
void SortCrossAxis(int axis) {
  SortCrossKeys(axis);
  UpdateCrossSortMenuChecks();
  RepaintCross();
}

// The order items: 1513-1515 set the column flags, 1613-1615 the row flags.
void SetCrossOrder(int command) {
  const bool rows = command >= 1613;
  const std::uint8_t byTotal = rows ? kSortRowsByTotal : kSortColumnsByTotal;
  const std::uint8_t descending = rows ? kSortRowsDescending : kSortColumnsDescending;
  std::uint8_t flags = services::pref::Byte(kPrefCrossSort);
  // The last two digits mean the same for both axes. Items 13 and 14 set a state and can be
  // repeated without effect, while 15 flips the direction: command 1615 turns flags 0x10 into
  // 0x30, rows by total and descending.
  switch (command % 100) {
    case 13: flags = static_cast<std::uint8_t>(flags & ~byTotal); break;
    case 14: flags = static_cast<std::uint8_t>(flags | byTotal); break;
    default: flags = static_cast<std::uint8_t>(flags ^ descending); break;
  }
  services::pref::SetByte(kPrefCrossSort, flags);
  // The flags must be saved first, because the sort and the menu checks read them back from the
  // preferences.
  SortCrossAxis(rows ? kSortRows : kSortColumns);
}

// Does nothing for pairs, which have no levels. A new view changes the totals that both axes may
// be sorted by, so both are sorted again; only the second sort goes through SortCrossAxis, which
// updates the menu and repaints once for the two.
void ToggleCrossLevelView(std::uint8_t bit) {
  if (!CrossSettings().byLevels) return;
  services::pref::ToggleBits(kPrefLevelView, bit);
  SortCrossKeys(kSortRows);
  SortCrossAxis(kSortColumns);
}

// "Inicio": back to the first column.
void GoToFirstCrossColumn() {
  ReportGrid& g = CurrentReportGrid();
  // The cursor column counts from the first visible column, so a scrolled grid needs both set to 0
  // and a full repaint. When column 0 is already in view only the selection moves.
  if (g.firstColumn > 0) {
    g.cursorColumn = 0;
    g.firstColumn = 0;
    platform::SetScrollBarPosition(CrossPane(), platform::ScrollBarKind::Horizontal, 0);
    RepaintCross();
    return;
  }
  MoveCrossGridSelection(CrossPane(), 0, g.cursorRow);
}

// "Fin": the last column shown and selected.
void GoToLastCrossColumn() {
  ReportGrid& g = CurrentReportGrid();
  if (g.ColumnCount() == 0) return;
  const int last = g.ColumnCount() - 1;
  // The inner limit keeps the span at 0 when no column is visible. Should 13 come back as the
  // first column for 20 columns, the cursor goes to 19 - 13 = 6 within the pane.
  const int first = services::ScrollToShow(g.firstColumn, std::max(g.visibleColumns - 1, 0), last);
  if (first == g.firstColumn) {
    MoveCrossGridSelection(CrossPane(), last - first, g.cursorRow);
    return;
  }
  g.firstColumn = first;
  g.cursorColumn = last - first;
  platform::SetScrollBarPosition(CrossPane(), platform::ScrollBarKind::Horizontal, first);
  RepaintCross();
}

void SearchCrossRows(WindowHandle window) {
  ReportGrid& g = CurrentReportGrid();
  // The search works with positions in the whole key list, hence first row plus cursor row. Its
  // result is a position too and is turned into a key, as GoToCrossCell expects keys. A negative
  // result leaves the selection where it was.
  const int found = SearchDistinctListByName(window, CrossSettings().rowKind, g.firstRow + g.cursorRow, g.RowCount(), g.rowKeys.data());
  if (found >= 0) GoToCrossCell(g.rowKeys[static_cast<std::size_t>(found)], GridCursorColumnKey());
}

void SearchCrossColumns(WindowHandle window) {
  ReportGrid& g = CurrentReportGrid();
  const CrossTotalsSettings& s = CrossSettings();
  if (!s.byLevels) {
    const int found =
        SearchDistinctListByName(window, s.columnKind, g.firstColumn + g.cursorColumn, g.ColumnCount(), g.columnKeys.data());
    if (found >= 0) GoToCrossCell(GridCursorRowKey(), g.columnKeys[static_cast<std::size_t>(found)]);
    return;
  }
  // A negative column key starts the choice at level 0.
  const int chosen = editors::ChooseLevel(window, s.columnKind, std::max(GridCursorColumnKey(), 0));
  if (chosen < 0 || chosen == kNoLevelChosen) return;
  // Only the low seven bits hold the level, so 0x85 means level 5. The value 255 has to be turned
  // away before this, or it would pass as level 127.
  const int level = chosen & kLevelMask;
  // A level that was left out of the columns has no cell to go to, so the user is told and the
  // selection stays.
  if (std::find(g.columnKeys.begin(), g.columnKeys.end(), level) == g.columnKeys.end()) {
    services::ShowErrorById(kStrLevelNotShown);
    return;
  }
  GoToCrossCell(GridCursorRowKey(), level);
}

// The keys whose mark byte has the chosen bit, in element order.
std::vector<std::int16_t> ChosenCrossKeys(int count) {
  const std::uint8_t* marks = model::ElementMarkArray();
  std::vector<std::int16_t> keys;
  for (int e = 0; e < count; ++e) {
    if ((marks[e] & ui::kMarkChosen) != 0) keys.push_back(static_cast<std::int16_t>(e));
  }
  return keys;
}


}  // namespace

// Runs the selection dialog over the shared mark array, overwriting the first marks of the kind,
// and reads the answer back from the same array. An empty optional means cancelled, an empty
// vector that nothing was chosen, and callers must tell the two apart. Keys passed as shown must
// lie below the kind's element count.
std::optional<std::vector<std::int16_t>> ChooseCrossElements(WindowHandle window, int kind, const std::vector<std::int16_t>& shown,
                                                             int purpose) {
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + count, std::uint8_t{ui::kMarkOffered});
  // The bit is added to the offered mark, so an element already shown appears both offered and
  // chosen.
  for (const std::int16_t key : shown) marks[key] |= ui::kMarkChosen;
  // The purpose goes into the shell state before the dialog runs, since it is not among the
  // dialog's arguments.
  services::ShellState().dialogPurposeCode = purpose;
  const std::string title = services::LoadResString(kStrCrossChoose) + services::LoadResString(kStrCrossKindName + kind);
  if (ui::RunHazSelImpresion(window, title, ui::kKeepMarks, kind) < 0) return std::nullopt;
  return ChosenCrossKeys(count);
}

namespace {

// The order matters. The scroll goes back first because the old position may lie past the end of a
// shorter list; the totals are summed before the sort, which may compare them; the layout follows
// the new key count. The whole work window is invalidated because totals are shown outside the
// pane as well.
void AfterCrossChoice(int axis) {
  ResetGridScroll();
  RecomputeCrossTotals();
  SortCrossAxis(axis);
  LayoutCrossTotalsGrid();
  platform::InvalidateWindow(services::ShellState().workWindow);
}

void ChooseCrossRows(WindowHandle window) {
  // This is the grid's own list, so assigning to it changes what is shown. It is left untouched
  // until the dialog has been accepted.
  std::vector<std::int16_t>& keys = CurrentReportGrid().rowKeys;
  const auto chosen = ChooseCrossElements(window, CrossSettings().rowKind, keys, 0);
  if (!chosen) return;
  keys = *chosen;
  AfterCrossChoice(kSortRows);
}

void ChooseCrossColumns(WindowHandle window) {
  const CrossTotalsSettings& s = CrossSettings();
  std::vector<std::int16_t>& keys = CurrentReportGrid().columnKeys;
  if (!s.byLevels) {
    const auto chosen = ChooseCrossElements(window, s.columnKind, keys, 0);
    if (!chosen) return;
    keys = *chosen;
    AfterCrossChoice(kSortColumns);
    return;
  }
  // The level dialog leaves its answer in the shared mark array, one byte for each level. The keys
  // are cleared only after the cancel test, so cancelling keeps the present columns.
  if (editors::ChooseLevels(window, s.columnKind) < 0) return;
  const std::uint8_t* marks = model::ElementMarkArray();
  keys.clear();
  // Levels stop at 62, the last one that can be a column, and a mark beyond it is not read.
  for (int level = 0; level < kShownLevels; ++level) {
    if ((marks[level] & kLevelChosenMark) != 0) keys.push_back(static_cast<std::int16_t>(level));
  }
  AfterCrossChoice(kSortColumns);
}

// 1532-1535: the cell one pixel wider, narrower, higher or lower, within
// 2 to 7 character widths and 1 to 2 lines.
void ResizeCrossCells(int command) {
  // The step works on the saved size, which the next call turns into the grid's geometry; only
  // then can the layout work out how many rows and columns fit.
  StepGridCellSize(command, kPrefCrossCellWidth, kPrefCrossCellHeight, CrossCellBounds());
  ApplyCrossGridCellSize();
  LayoutCrossTotalsGrid();
}

// The text colour of the selected cell in the current colour table.
void EditCrossCursorTextColour(WindowHandle window) {
  if (ui::EditCursorTextColour(ui::SelectedColourTable(), window) != 0) RepaintCross();
}

void PrintFromCrossWindow(WindowHandle window) {
  // The callback is optional: without one printing starts at once, and with one a false answer
  // gives it up.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintCrossTotals(window);
}

}  // namespace

// Brings the checks in line with the saved flags. The by-order and by-total items of an axis
// exclude each other, while the descending item stands alone: flags 0x11 check 1514 and 1614 only.
void UpdateCrossSortMenuChecks() {
  const platform::MenuHandle menu = platform::WindowMenu(services::ShellState().workWindow);
  if (menu == platform::kNoMenu) return;
  const std::uint8_t flags = services::pref::Byte(kPrefCrossSort);
  auto check = [&](int id, bool on) { platform::CheckMenuItem(menu, platform::MenuItemRef::Id(id), on); };
  check(1513, (flags & kSortColumnsByTotal) == 0);
  check(1514, (flags & kSortColumnsByTotal) != 0);
  check(1515, (flags & kSortColumnsDescending) != 0);
  check(1613, (flags & kSortRowsByTotal) == 0);
  check(1614, (flags & kSortRowsByTotal) != 0);
  check(1615, (flags & kSortRowsDescending) != 0);
  // Items 1000 and 1001 are touched only by levels, the one case where the view bits have an
  // effect.
  if (CrossSettings().byLevels) {
    check(1000, (services::pref::Byte(kPrefLevelView) & kViewFirstBit) != 0);
    check(1001, (services::pref::Byte(kPrefLevelView) & kViewSecondBit) != 0);
  }
  RepaintCross();
}

// Takes keys, not screen positions, and paints through the pane's painter, so a window with a row
// painter of its own keeps its look.
void GoToCrossCell(int rowKey, int columnKey) { GoToGridKeys(CrossPane(), rowKey, columnKey, CrossPanePainter(CrossPane())); }

void InsertKindNameInMenuItem(platform::MenuHandle menu, platform::MenuItemRef item, int kind) {
  std::string text = platform::MenuItemText(menu, item);
  // With neither character in the text the search gives npos, and the smaller value is then the
  // text's end. In "Ver...\tF3" the name goes in at position 3. No space is added, so it has to be
  // in one of the two texts.
  const std::size_t at = std::min(text.find_first_of(".\t"), text.size());
  text.insert(at, services::LoadResString(kStrCrossKindName + kind));
  platform::SetMenuItemText(menu, item, text);
}

// Run this once for each menu, as every call inserts the names again. The two order menus are
// reached by their place in the menu bar, the other items by id.
void NameCrossTotalsMenuItems() {
  const WindowHandle window = services::ShellState().workWindow;
  const platform::MenuHandle menu = platform::WindowMenu(window);
  if (menu == platform::kNoMenu) return;
  const CrossTotalsSettings& s = CrossSettings();
  InsertKindNameInMenuItem(menu, platform::MenuItemRef::Position(kRowOrderMenu), s.rowKind);
  InsertKindNameInMenuItem(menu, platform::MenuItemRef::Position(kColumnOrderMenu), s.columnKind);
  for (int id : {1620, 1518, 1519, 1537}) InsertKindNameInMenuItem(menu, platform::MenuItemRef::Id(id), s.rowKind);
  for (int id : {1621, 1538}) InsertKindNameInMenuItem(menu, platform::MenuItemRef::Id(id), s.columnKind);
  // Changed titles in the menu bar do not show until it is drawn again.
  platform::RedrawMenuBar(window);
}

// The preference offset is a parameter so that a grid can keep its table choice in a place of its
// own. Cancelling or picking the present table returns false with nothing saved or repainted; true
// tells the caller that the table did change.
bool ChooseGridColourTable(WindowHandle window, int preference) {
  const int chosen = ui::RunElijaTablaFondo(window, services::pref::Byte(preference));
  if (chosen < 0 || chosen == services::pref::Byte(preference)) return false;
  services::pref::SetByte(preference, static_cast<std::uint8_t>(chosen));
  ui::SelectColourTable(chosen);
  RepaintCross();
  return true;
}

void EditCrossSlotColour(WindowHandle window, int slot) {
  // A negative slot stands for a cell without a colour, as CrossCellColourIndex reports it, and
  // opens no dialog.
  if (slot >= 0 && ui::EditColourTableSlot(ui::SelectedColourTable(), slot, window) != 0) RepaintCross();
}

namespace {

using CrossHandler = void (*)(WindowHandle window, int command);

// Scrolling acts on the pane and not on the window that received the command.
void ScrollCrossPane(WindowHandle, int command) { services::DoScrollCommand(command, CrossPane()); }
void PassToMainWindow(WindowHandle, int command) { services::PostMainWindowCommand(command); }

// Commands that depend only on the grid, kept apart from the counts' own so that another window
// using this grid can handle them through OnCrossGridCommand. An entry with a third value covers
// the range from its first command to that one. Command 1059 posts the close message to the main
// window, while 1511 sends it to this window and waits.
constexpr services::CommandHandler<CrossHandler> kCrossGridCommands[] = {
    {services::kFirstScrollCommand, ScrollCrossPane, services::kLastScrollCommand},
    {999, PassToMainWindow},
    {services::kHelpCommand, [](WindowHandle window, int) { services::ShowContextHelp(window); }},
    {1004, [](WindowHandle window, int) { files::ChooseDataFile(window, kCrossTimetableFileKind, 3); }},
    {1333, [](WindowHandle window, int) { files::ChooseDataFile(window, kCrossTimetableFileKind, 1); }},
    {1059, [](WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, CrossCloseMessage()); }},
    {1511, [](WindowHandle window, int) { platform::SendMsg(window, CrossCloseMessage()); }},
    {1518, [](WindowHandle, int) { GoToFirstCrossColumn(); }},
    {1519, [](WindowHandle, int) { GoToLastCrossColumn(); }},
    {1537, [](WindowHandle window, int) { SearchCrossRows(window); }},
    {1538, [](WindowHandle window, int) { SearchCrossColumns(window); }},
    {1733, [](WindowHandle window, int) { EditCrossSlotColour(window, 0); }},
    {1734, [](WindowHandle window, int) { EditCrossCursorTextColour(window); }},
};

void EditCrossCursorSlotColour(WindowHandle window, int) {
  // Cursor column and row are positions in the visible part, which is what the slot lookup takes.
  EditCrossSlotColour(window, CrossCellColourIndex(CurrentReportGrid().cursorColumn, CurrentReportGrid().cursorRow));
}

// Commands that need the cross totals' own counts, preferences or export. The range entries pass
// the command on, since their handlers tell the items apart by its number.
constexpr services::CommandHandler<CrossHandler> kCrossTotalsCommands[] = {
    {1000, [](WindowHandle, int) { ToggleCrossLevelView(kViewFirstBit); }},
    {1001, [](WindowHandle, int) { ToggleCrossLevelView(kViewSecondBit); }},
    {1510, [](WindowHandle window, int) { PrintFromCrossWindow(window); }},
    {1520, [](WindowHandle window, int) { ExportCrossTotals(window, true); }},
    {1521, [](WindowHandle window, int) { ExportCrossTotals(window, false); }},
    {1513, [](WindowHandle, int command) { SetCrossOrder(command); }, 1515},
    {1613, [](WindowHandle, int command) { SetCrossOrder(command); }, 1615},
    {1532, [](WindowHandle, int command) { ResizeCrossCells(command); }, 1535},
    {1620, [](WindowHandle window, int) { ChooseCrossRows(window); }},
    {1621, [](WindowHandle window, int) { ChooseCrossColumns(window); }},
    {1731, [](WindowHandle window, int) { ChooseGridColourTable(window, kPrefCrossColourTable); }},
    {1732, EditCrossCursorSlotColour},
};

}  // namespace

// The result tells whether the table had a handler for the command, so a caller can try elsewhere.
bool OnCrossGridCommand(WindowHandle window, int command) {
  return services::RunCommandHandler(kCrossGridCommands, command, window, command);
}

// Looks in the same table that runs the commands, so a new entry there is reported here without
// further change.
bool CrossGridCommandBuilt(int command) { return services::FindCommandHandler(kCrossGridCommands, command) != nullptr; }

bool OnCrossTotalsCommand(WindowHandle window, int command) {
  // The grid's table goes first, and the second is tried only when the first did not take the
  // command. A number present in both would therefore run the grid's handler.
  return OnCrossGridCommand(window, command) || services::RunCommandHandler(kCrossTotalsCommands, command, window, command);
}

// Has to consult the same two tables as OnCrossTotalsCommand, or its answer would no longer match
// what the window does.
bool CrossTotalsCommandBuilt(int command) {
  return CrossGridCommandBuilt(command) || services::FindCommandHandler(kCrossTotalsCommands, command) != nullptr;
}

}  // namespace reports
