// The blocks window ProgHorBlo: its children, the messages it handles
// besides the commands (keys, mouse, wheel, splitter, context menu,
// minimising, timers), and the window procedure.
#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "ui/block_requests.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/type_ahead.h"
#include "ui/wheel_scrolling.h"

namespace blocks {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Turns the messages of the blocks window into calls on its shared state and on the routines that
// lay out, paint and scroll it. ProgHorBloWndProc picks the handler; the create handler fills
// BlocksWindow() with the child handles that later messages rely on. Some actions span several
// messages: a splitter drag moves only the bar until the button is released, and a context menu
// message consults and then clears suppressContextMenu. RegisterBlocksWindowClasses ties the class
// names to their procedures, so it has to run before a window is created.
bool ContextMenusOn() { return services::pref::AnyBit(pref::kContextMenus, kContextMenusBit); }

// The 1 by 1 rectangle is a placeholder until the layout sizes the child. Visibility is left to
// the caller: the splitter and the drag label are made without kStyleVisible and start hidden.
WindowHandle MakeChild(WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

// An owner-drawn list sends its measure and draw messages to the parent, so the frame's procedure
// answers them. The measure message already comes while the list is being created, before its
// handle is stored in w.sideList. Without integral height the list keeps the exact height the
// layout gives it.
WindowHandle MakeSideList(WindowHandle parent) {
  platform::ControlTemplate list;
  list.kind = platform::ControlKind::ListBox;
  list.className = "LISTBOX";
  list.id = kSideListId;
  list.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder |
               platform::kStyleHScroll | platform::kListNotify | platform::kListOwnerDrawFixed |
               platform::kListHasStrings | platform::kListMultiColumn | platform::kListNoIntegralHeight;
  return platform::CreateControl(parent, list, {0, 0, 1, 1});
}

std::intptr_t OnCreateBlocksFrame(const Message& m) {
  BlocksWindowState& w = BlocksWindow();
  w.window = m.window;
  model::RegisterOpenListSelection(model::kOpenListBlocks, model::ActiveSelectionState().data());
  w.splitter = MakeChild(m.window, kSplitterClass, kSplitterId, platform::kStyleBorder);
  w.pane = MakeChild(m.window, kBlocksPaneClass, kPaneId,
                     platform::kStyleVisible | platform::kStyleBorder |
                         platform::kStyleVScroll | platform::kStyleHScroll);
  // Answering the create message with -1 makes Windows abandon the window, so the frame never
  // stays open without its list pane.
  if (w.pane == platform::kNoWindow) return -1;
  // Drops what an earlier opening left behind. This must come before the label is made, since the
  // assignment would wipe its handle.
  w.drag = ui::ListDrag{};
  w.drag.label = MakeChild(m.window, kDragLabelClass, kDragLabelId, 0);
  // The data window registers the same class with a painter of its own, and
  // the first registration holds: this label paints the moved element.
  platform::ReplaceProcedure(w.drag.label, ProgDatCasWndProc);
  w.sideList = MakeSideList(m.window);
  InstallSideListMouse();
  w.statusBar = platform::CreateStatusBar(m.window, kStatusBarId);
  services::ShellState().workStatusBar = w.statusBar;
  // A stored byte above 4, say 7, is written back as 0 before the kind is asked for. A kind of -1
  // means no side list, and then nothing is filled in.
  if (services::pref::Byte(pref::kSideList) > 4) services::pref::SetByte(pref::kSideList, 0);
  if (SideListKind() >= 0) ShowSideElementList(SideListKind());
  // The resource's top level cannot itself be shown as a popup, so its first submenu is kept for
  // that. The submenu belongs to the loaded menu and lives only as long as it does.
  const platform::MenuHandle context = platform::LoadMenuResource(kContextMenuName);
  services::ShellState().workContextMenu = context;
  w.contextMenu = platform::SubMenu(context, 0);
  return 0;
}

void StorePlacement(WindowHandle window) { services::SaveWindowPlacement(kPlacementRecord, window); }

void OnSizeBlocksFrame(const Message& m) {
  // A minimised window reports an empty client area, and laying out for that would collapse the
  // children. The placement is stored in either case. The tool bar may not exist yet, as it is
  // created separately from the other children.
  if (m.sizeKind != platform::SizeKind::Minimised) {
    BlocksWindowState& w = BlocksWindow();
    if (w.toolBar != platform::kNoWindow) platform::MoveWindowTo(w.toolBar, {0, 0, m.size.width, kToolBarHeight});
    LayoutBlocksWindow(m.size);
  }
  StorePlacement(m.window);
}

void OnPaintBlocksFrame(const Message& m) {
  platform::PaintInfo info;
  {
    // The inner block ends the canvas's life before EndPaint gives the device context back.
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintHeaderArea(canvas);
  }
  platform::EndPaint(m.window, info);
  // ShowBlocksMenuHelp returns at once for the id it showed last, so clearing the id forces the
  // title and the file text to be written again after each paint.
  BlocksWindow().statusTextId = 0;
  ShowBlocksMenuHelp(1);
}

void OnSetFocusBlocksFrame() {
  auto& shell = services::ShellState();
  // Clears bit 0 and leaves the other flags alone: 0x07 becomes 0x06.
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.helpContextId = kOpenBlocksCommand;
  BlocksWindow().dragArmed = false;
}

// A printable character on an element or header cell jumps to the next
// cell of that kind whose element begins with it.
void OnCharBlocksFrame(const Message& m) {
  // Leaves out the space as well as control characters such as Enter, Tab and Escape, which also
  // arrive as characters.
  if (!HasBlockCursor() || m.character <= ' ') return;
  const BlockField cell = CursorCell();
  if (cell.kind < kFieldSubject || cell.kind > kFieldHeader) return;
  const ui::ListViewState& v = BlocksWindow().view;
  const BlockRowOptions options = CurrentRowOptions();
  // The search works in absolute cells: with firstColumn 4 and cursorColumn 2 it starts from
  // column 6. A negative row in the result means no match, and the cursor stays where it is.
  const ui::ListCellPosition found = ui::TypeAheadInList(
      m.character, cell.kind, (m.modifiers & platform::mod::kShift) != 0, BlockSelectionList().count,
      {ui::AbsoluteCursorRow(v), v.firstColumn + v.cursorColumn}, [&](int row) {
        std::vector<ui::ListCellItem> items;
        for (const BlockField& f : BlockRowFields(SelectedBlockAt(row), options)) {
          // A header cell is matched by the last digit of its low five bits: a value of 0x2D gives
          // 13, then 3, so typing 3 finds it.
          items.push_back({f.kind, f.kind == kFieldHeader ? '0' + (f.value & 0x1F) % 10 : f.value});
        }
        return items;
      });
  if (found.row < 0) return;
  ui::ListViewState& view = BlocksWindow().view;
  ui::PlaceListCursorOnRow(view, found.row, BlockSelectionList().count);
  // Scrolls sideways only when the found column is out of view. With firstColumn 4 and 10 visible
  // columns, column 9 needs no scrolling; column 20 with an extent of 15 sets firstColumn to 15
  // and the cursor to relative column 5. The inner max keeps the upper bound from falling below 0,
  // which std::clamp does not allow.
  if (found.column < view.firstColumn || found.column >= view.firstColumn + view.visibleColumns) {
    view.firstColumn = std::clamp(found.column, 0, std::max(view.horizontalExtent, 0));
  }
  SetBlocksScrollBars();
  // Takes a column relative to the first shown one, so firstColumn must be settled before this
  // call.
  MoveBlockCursorToCell(found.column - view.firstColumn, view.cursorRow);
  RepaintBlocksPane();
}

// While the splitter is dragged it follows the mouse's x below the header.
void OnMouseMoveBlocksFrame(const Message& m) {
  BlocksWindowState& w = BlocksWindow();
  // While the left button is held no field help is shown, whether or not the splitter is the bar
  // being dragged.
  if ((m.modifiers & platform::mod::kLeftButton) != 0) {
    if (services::ShellState().draggedBar == kSplitterId && w.splitter != platform::kNoWindow) {
      // Skips the three header lines: a toolBarTop of 30 and a lineHeight of 16 give 79.
      const int top = w.toolBarTop + 3 * w.lineHeight + 1;
      const int bottom = platform::ClientRect(w.window).bottom;
      platform::MoveWindowTo(w.splitter, {m.point.x, top, m.point.x + kSplitterWidth, bottom});
    }
    return;
  }
  if (ui::Hover().active || services::pref::Byte(pref::kHoverFollowsMouse) != 0) ShowBlockFieldHelp(w, m.point, 1);
}

void OnLeftButtonUpBlocksFrame(const Message& m) {
  BlocksWindowState& w = BlocksWindow();
  w.dragArmed = false;
  // False means this splitter was not being dragged, so an ordinary click changes neither the
  // preference nor the layout.
  if (!services::EndSplitBarDrag(kSplitterId)) return;
  // The mouse can be released left of the window, where x is negative: -12 is stored as 0.
  w.splitterX = std::max(m.point.x, 0);
  services::pref::SetInt16(pref::kSplitter, w.splitterX);
  RelayoutBlocksWindow();
}

void OnRightButtonDownBlocksFrame(const Message& m) {
  if (!ui::RightClickShowsTip(m, ContextMenusOn(), BlocksWindow().suppressContextMenu)) return;
  // Takes away a tip still showing before the help for the clicked point is asked for in mode 0,
  // which does not wait for the hover timer.
  ui::HideHoverTip();
  ShowBlockFieldHelp(BlocksWindow(), m.point, 0);
}

void OnContextMenuBlocksFrame(const Message& m) {
  BlocksWindowState& w = BlocksWindow();
  if (!w.suppressContextMenu && ContextMenusOn() && w.contextMenu != platform::kNoMenu) {
    // A menu opened from the keyboard has no mouse point, so (-1, -1) is passed on for
    // DefaultPopupPosition to resolve. The items are updated just before showing, to match the
    // cursor as it now stands.
    const platform::Point at = ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point);
    UpdateBlocksContextMenu();
    platform::ShowPopupMenu(w.contextMenu, w.window, at);
  }
  // Cleared even when no menu was shown, so that one suppression holds back a single menu.
  w.suppressContextMenu = false;
}

void OnWheelBlocksFrame(const Message& m) {
  ui::ScrollListByWheel(m, BlocksWindow().view, ScrollBlocksToRow, ScrollBlocksToColumn);
}

void OnTimerBlocksFrame(const Message& m) {
  if (m.timerId == kPromptTimerId) {
    BlinkPendingPrompt();
  } else {
    // Any timer other than the prompt's counts as the hover timer; a further timer on this window
    // would need its own test above.
    HoverTickBlocks();
  }
}

std::intptr_t OnNotifyBlocksFrame(const Message& m) {
  // Only the tool bar's request for tip text is answered, with idFrom as the command looked up in
  // the button table.
  if (m.notify != nullptr && m.notify->code == platform::notify::kNotifyNeedText) {
    m.notify->text = BlocksToolTipText(m.notify->idFrom);
  }
  return 0;
}

// Minimising the blocks window minimises the main window instead.
std::intptr_t OnSysCommandBlocksFrame(const Message& m) {
  // The other system commands, such as moving, sizing and closing, are carried out by the default
  // procedure and must reach it.
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

}  // namespace

bool RegisterBlocksWindowClasses() {
  const services::WorkWindowClass classes[] = {{kBlocksWindowClass, ProgHorBloWndProc, false},
                                               {kBlocksPaneClass, ProgHorBloLisWndProc, true},
                                               {kDragLabelClass, ProgDatCasWndProc, false},
                                               {kSecondBlocksWindowClass, ProgHorBlo2WndProc, false},
                                               {kSecondBlocksPaneClass, ProgHorBloLis2WndProc, true}};
  // These hooks let the ui code ask for block operations through function pointers. They are set
  // whether or not the registration below succeeds.
  ui::BlockWindows().distributeRooms = DistributeRooms;
  ui::BlockWindows().checkAssignments = CheckAssignmentsBeforeAutoAssign;
  return services::RegisterWorkWindowClasses(classes);
}

std::intptr_t ProgHorBloWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateBlocksFrame(m);
    case Msg::Destroy: OnDestroyBlocksFrame(m.window); return 0;
    case Msg::Move: StorePlacement(m.window); return 0;
    case Msg::Size: OnSizeBlocksFrame(m); return 0;
    case Msg::SetFocus: OnSetFocusBlocksFrame(); return 0;
    case Msg::Paint: OnPaintBlocksFrame(m); return 0;
    case Msg::Close: CloseBlocksFrame(m.window); return 0;
    // Windows expects a nonzero answer to the draw and measure messages once they have been
    // handled.
    case Msg::DrawItem: OnDrawSideListItem(m); return 1;
    case Msg::MeasureItem: OnMeasureSideListItem(m); return 1;
    case Msg::Notify: return OnNotifyBlocksFrame(m);
    case Msg::KeyDown: OnBlocksKeyDown(m); return 0;
    case Msg::Char: OnCharBlocksFrame(m); return 0;
    case Msg::ContextMenu: OnContextMenuBlocksFrame(m); return 0;
    case Msg::Command: DispatchBlocksCommand(m); return 0;
    case Msg::SysCommand: return OnSysCommandBlocksFrame(m);
    case Msg::Timer: OnTimerBlocksFrame(m); return 0;
    case Msg::MenuSelect: OnMenuSelectBlocks(m); return 0;
    case Msg::MouseMove: OnMouseMoveBlocksFrame(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpBlocksFrame(m); return 0;
    case Msg::LeftButtonDown:
      ui::HideHoverTip();
      // Windows does not move the keyboard focus on a click by itself; without this the keys would
      // stay with the side list or another window.
      platform::GiveFocus(m.window);
      return 0;
    case Msg::RightButtonDown: OnRightButtonDownBlocksFrame(m); return 0;
    case Msg::MouseWheel: OnWheelBlocksFrame(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
