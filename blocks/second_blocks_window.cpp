// The second blocks list ProgHorBlo2: its frame, its showing and hiding with
// the view kept in the header, the rebuild of its list, its header cells and
// title, and the second selection's criteria and history.
#include "blocks/second_blocks_window.h"

#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/list_pane.h"
#include "ui/selection_kind_dialog.h"
#include "ui/sort_order_text.h"
#include "ui/wheel_scrolling.h"
#include "units/second_list_state.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;

// Runs the frame around the second blocks list and rebuilds the list itself. Toggling makes the
// frame if needed and flips a bit in the program flags; ShowSecondBlocksWindow then brings the
// window into line with that bit, by hiding it or by rebuilding, recording and showing the
// selection. Both the toggle and closing work through this bit, so it decides whether the window
// is seen, not the existence of the handle. The current block lives in the model header and
// carries the cursor from one rebuild to the next. Drawing and cursor work on the rows belong to
// the pane, reached through SecondBlocksView().
constexpr int kCurrentBlockOffset = 16;  // from the view words: header byte 800
constexpr int kStrBlocksKind = 584;      // "bloques"
constexpr int kFrameHelpContext = 2467;

// Points into the header's own bytes, so a write through it changes the model directly.
std::uint8_t* SecondViewWords() { return model::Model().header.data() + model::kListScrollOffset; }

// The tick sits in the blocks window's menu, not in this frame's, so there is nothing to do while
// that window is closed.
void CheckToggleItem() {
  const platform::WindowHandle blocks = BlocksWindow().window;
  if (blocks == platform::kNoWindow) return;
  platform::CheckMenuItem(platform::WindowMenu(blocks), platform::MenuItemRef::Id(kToggleSecondBlocksCommand),
                          SecondBlocksWindowShown());
}

bool MakeSecondBlocksWindow() {
  // An existing frame is kept, hidden or not, which makes repeated calls harmless.
  if (SecondBlocksWindow().window != platform::kNoWindow) return true;
  // Called for its effect alone: the first call builds the history buffer.
  units::SecondSelectionHistory();
  units::SecondListView& s = SecondBlocksView();
  // The list and callbacks are set before the frame is created, because creation already delivers
  // messages to the window procedures and these read the shared view.
  s.list = &model::EditableSecondBlockSelectionList();
  s.rebuild = [] { ReapplySecondSelection(); };
  // The shared list code works with block numbers from 1, the header with the number less one;
  // this pair converts both ways. A number that is no valid block is ignored, so the header keeps
  // its last value.
  s.currentNumber = [] { return SecondCurrentBlock() + 1; };
  s.takeCurrentNumber = [](int block) {
    if (model::IsValidBlock(block) != 0) SetSecondCurrentBlock(block - 1);
  };
  s.repaint = [] {
    PaintSecondBlocksHeader();
    RepaintSecondBlocksPane();
  };
  SecondBlocksWindow().assignLine = false;
  const platform::MenuHandle menu = platform::LoadMenuResource(kSecondBlocksMenu);
  return services::CreateSideFrame(kSecondBlocksWindowClass, services::LoadResString(kStrSecondBlocks),
                                   kSecondBlocksPlacementRecord, menu) != platform::kNoWindow;
}

// The rebuild, then the cursor on the current block (or where it would
// stand in the order), brought into view.
bool RebuildSecondSelectionKeepCursor() {
  units::SecondListView& s = SecondBlocksView();
  const model::SelectionList* list = model::RebuildSecondBlockSelection();
  // False tells the caller that the rebuild failed; the view and cursor are then left as they
  // were.
  if (list == nullptr) return false;
  s.columnTotal = LongestRowOf(*list);
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  ui::ListViewState& v = s.view;
  // With nothing listed, -1 marks the missing cursor. It must be set here, as the position worked
  // out below would be count - 1 of an empty list.
  if (list->count == 0) {
    v.cursorRow = -1;
    v.firstRow = 0;
    return true;
  }
  // Only the first count entries belong to the list; the vector may be longer.
  const std::span<const std::uint16_t> items(list->items.data(), static_cast<std::size_t>(list->count));
  // A current block that is not listed may get the position just past the end, so it is held to
  // the last row: in a list of 12, position 12 becomes 11.
  const int at = std::min(model::FindInSelectionList(kListKindBlocks, SecondCurrentBlock() + 1, items, SecondBlocksState()),
                          list->count - 1);
  ui::PlaceListCursorOnRow(v, at, list->count);
  return true;
}

void SetSecondBlocksTitle() {
  const platform::WindowHandle window = SecondBlocksWindow().window;
  if (window == platform::kNoWindow) return;
  platform::SetWindowTitle(window, services::LoadResString(kStrSecondBlocks) + model::DescribeBlockSelection(SecondBlocksState()));
}

// ---- The frame.

std::intptr_t OnCreateSecondFrame(const Message& m) {
  BlocksWindowState& w = SecondBlocksWindow();
  w.window = m.window;
  w.pane = ui::MakeChildPane(m.window, kSecondBlocksPaneClass, kPaneId, platform::kStyleVScroll | platform::kStyleHScroll);
  SecondBlocksView().frame = m.window;
  SecondBlocksView().pane = w.pane;
  return w.pane == platform::kNoWindow ? -1 : 0;
}

void LayoutSecondFrame(platform::Size client) {
  BlocksWindowState& w = SecondBlocksWindow();
  w.toolBarTop = 0;
  LayoutHeaderFields(w);
  // The header takes three text lines and one pixel more: lines of 16 put the pane's top at 49.
  const int top = 3 * w.lineHeight + 1;
  // The bottom is never set above the top, so a very low frame gives an empty pane, not a negative
  // height.
  if (w.pane != platform::kNoWindow) platform::MoveWindowTo(w.pane, {0, top, client.width, std::max(client.height, top)});
}

void OnPaintSecondFrame(const Message& m) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintHeaderArea(canvas, SecondBlocksWindow());
  }
  platform::EndPaint(m.window, info);
}

void OnSetFocusSecondFrame() {
  auto& shell = services::ShellState();
  shell.viewFlags = static_cast<std::uint8_t>((shell.viewFlags & ~1u) | 2u);
  shell.helpContextId = kFrameHelpContext;
}

// Clears the flag first, so the call that follows takes its hiding branch. The window itself stays
// alive for the next toggle. This also ends the round trip when a rebuild fails inside
// ShowSecondBlocksWindow.
void CloseSecondFrame() {
  services::ShellState().programFlags &= ~kSecondBlocksShownFlag;
  ShowSecondBlocksWindow();
}

void OnDestroySecondFrame(const Message& m) {
  BlocksWindowState& w = SecondBlocksWindow();
  // Only the frame on record may clear the handles. Once they are cleared in both places, the next
  // toggle makes a new window.
  if (w.window != m.window) return;
  w.window = w.pane = platform::kNoWindow;
  SecondBlocksView().frame = SecondBlocksView().pane = platform::kNoWindow;
}

// The frame's header tips: a right click shows the cell's at once; a move
// notes the cell for the hover tips (the blocks window's timer shows them)
// and, with the hover option, sets the pointer's shape.
void OnHeaderMouse(const Message& m, int mode) {
  BlocksWindowState& w = SecondBlocksWindow();
  if (mode == 0) {
    // A negative field means the point lies on no header cell; the old tip is hidden even then.
    const int field = HeaderFieldAt(w, m.point);
    ui::HideHoverTip();
    if (field >= 0) ShowFieldHelpTip(w, field, m.point);
    return;
  }
  if (ui::Hover().active || services::pref::Byte(services::pref::kChangeCursor) != 0) ShowBlockFieldHelp(w, m.point, 1);
}

}  // namespace

BlocksWindowState& SecondBlocksWindow() {
  static BlocksWindowState state;
  return state;
}

units::SecondListView& SecondBlocksView() { return units::SecondListViewOf(units::kSecondBlocksList); }

int SecondBlocksCount() { return SecondBlocksView().list != nullptr ? SecondBlocksView().list->count : 0; }

std::vector<int> SecondListedBlocks() {
  if (SecondBlocksView().list == nullptr) return {};
  const auto& items = SecondBlocksView().list->items;
  // Copies just the listed part, since the vector can hold more entries than count.
  return {items.begin(), items.begin() + SecondBlocksCount()};
}

void ScrollSecondRows(int row) {
  // False means there is nothing to update, which spares a needless repaint.
  if (!ui::ScrollListViewToRow(SecondBlocksView(), row)) return;
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  RepaintSecondBlocksPane();
}

void ScrollSecondColumns(int column) {
  if (!ui::ScrollListViewToColumn(SecondBlocksView(), column)) return;
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  RepaintSecondBlocksPane();
}


bool SecondBlocksWindowShown() { return (services::ShellState().programFlags & kSecondBlocksShownFlag) != 0; }

int SecondCurrentBlock() { return services::ReadU16(SecondViewWords() + kCurrentBlockOffset); }

// Negative values are stored as 0; written as 16 bits, -1 would read back as 65535.
void SetSecondCurrentBlock(int block) { services::WriteU16(SecondViewWords() + kCurrentBlockOffset, std::max(block, 0)); }

void ToggleSecondBlocksWindow(int) {
  // If the window cannot be made the flag stays untouched, so it does not claim a window that is
  // not there.
  if (!MakeSecondBlocksWindow()) return;
  services::ShellState().programFlags ^= kSecondBlocksShownFlag;
  ShowSecondBlocksWindow();
}

void ShowSecondBlocksWindow() {
  const platform::WindowHandle window = SecondBlocksWindow().window;
  if (window == platform::kNoWindow) return;
  // Done ahead of both branches, so the menu tick follows the flag whether the window is hidden or
  // shown.
  CheckToggleItem();
  if (!SecondBlocksWindowShown()) {
    units::HideSecondListWindow(units::kSecondBlocksList);
    return;
  }
  units::SetCurrentSecondListKind(units::kSecondBlocksList);
  // On failure the window has already been hidden and its flag cleared, so nothing is left to do.
  if (ReapplySecondSelection() == 0) return;
  units::PushSecondSelectionHistory();
  // Has to follow the rebuild, which places the cursor and scrolls by itself and would overwrite
  // the restored view.
  units::RestoreSecondListView(units::kSecondBlocksList);
  services::ShowWorkFrameAtPlacement(window, kSecondBlocksPlacementRecord);
  PaintSecondBlocksHeader();
  RepaintSecondBlocksPane();
}

int ReapplySecondSelection() {
  if (!RebuildSecondSelectionKeepCursor()) {
    CloseSecondFrame();
    return 0;
  }
  units::SetSecondListScrollRanges(units::kSecondBlocksList);
  PaintSecondBlocksHeader();
  RepaintSecondBlocksPane();
  return 1;
}

void PaintSecondBlocksHeader() {
  BlocksWindowState& w = SecondBlocksWindow();
  if (w.window == platform::kNoWindow) return;
  ShowSelectionTotalsFields(w, *SecondBlocksView().list, model::SecondBlockSelectionTotals(), SecondBlocksState());
  // The cursor row fills the counts and the marks (in the prompt's place) again.
  DrawBlockStatusField(w, 17, "");
  DrawBlockStatusField(w, kPromptField, "");
  if (SecondCursorBlock() == 0) DrawBlockStatusField(w, kElementField, ui::SortOrderText(SecondBlocksState(), kListKindBlocks, 0));
  ShowSecondListPosition();
  SetSecondBlocksTitle();
}

void RepaintSecondBlocksPane() {
  const platform::WindowHandle pane = SecondBlocksView().pane;
  // Only marks the pane as needing paint. The drawing comes later with its Paint message, so
  // several calls in a row cost little.
  if (pane != platform::kNoWindow) platform::InvalidateWindow(pane, true);
}

// ---- The second selection.

int AskSecondListSelectionKind(platform::WindowHandle owner) { return ui::AskSelectionKind(owner, kStrBlocksKind, SecondBlocksState()); }

void AddSecondBlockCriterion(int mode, int code, std::int32_t value) { units::AddSecondCriterion(units::kSecondBlocksList, mode, code, value); }

std::intptr_t ProgHorBlo2WndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateSecondFrame(m);
    case Msg::Size:
      // A minimised frame has no useful client area, so the layout is left as it was.
      if (m.sizeKind != platform::SizeKind::Minimised) LayoutSecondFrame(m.size);
      services::SaveWindowPlacement(kSecondBlocksPlacementRecord, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kSecondBlocksPlacementRecord, m.window); return 0;
    case Msg::SetFocus: OnSetFocusSecondFrame(); return 0;
    case Msg::KillFocus: services::ShellState().viewFlags &= static_cast<std::uint8_t>(~2u); return 0;
    case Msg::Paint: OnPaintSecondFrame(m); return 0;
    // Close does not reach the default procedure, which would destroy the window.
    case Msg::Close: CloseSecondFrame(); return 0;
    case Msg::Destroy: OnDestroySecondFrame(m); return 0;
    case Msg::Command: DispatchSecondBlocksCommand(m); return 0;
    case Msg::InitMenu: UpdateSecondBlocksMenu(); return 0;
    case Msg::LeftButtonDown: ui::HideHoverTip(); return 0;
    case Msg::RightButtonDown: OnHeaderMouse(m, 0); return 0;
    case Msg::MouseMove: OnHeaderMouse(m, 1); return 0;
    case Msg::MouseWheel:
      ui::ScrollListByWheel(m, SecondBlocksView().view, ScrollSecondRows, ScrollSecondColumns, platform::mod::kControl);
      return 0;
    case Msg::SysCommand:
      // Minimising this frame minimises the program's main window instead; other system commands
      // take their normal course.
      if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
      platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
      return 0;
    // The frame can hold the keyboard itself, so keys are passed to the pane, where the cursor is
    // moved.
    case Msg::KeyDown:
    case Msg::Char:
      return SecondBlocksView().pane != platform::kNoWindow ? platform::SendMsg(SecondBlocksView().pane, m) : 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
