// The horizontal form of the timetable editor ("Edición horizontal",
// ProgHorEdiHorhor): opening on a freshly built working timetable, its
// children, the frame's own messages (keys, column scrolling, the wheel, a
// dragged unit or bar) and closing. Everything else is the editor's.
#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "ui/hover_tips.h"
#include "ui/type_ahead.h"
#include "views/editor_commands.h"
#include "views/editor_frame.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/horizontal_editor.h"
#include "views/pane_element_display.h"
#include "views/timetable_editor.h"
#include "views/unit_move.h"
#include "views/views.h"
#include "ui/work_window_kinds.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kHorizontalFrameClass = "ProgHorEdiHorhor";

// Builds the children while the frame is being created. The ids matter: the grids are numbered
// from kFirstKindGrid and the bars from kFirstGridBar, and later code gets the kind or the bound
// back by subtracting these, so their order must stay that of the kinds.
std::intptr_t OnCreateHorizontal(const Message& m) {
  EditorState& e = Editor();
  const WindowHandle w = m.window;
  e.frame = w;
  constexpr std::uint32_t kVisibleBorder = platform::kStyleVisible | platform::kStyleBorder;
  for (int kind = 0; kind < 4; ++kind) {
    MakeEditorChild(w, "ProgHorVerEdihor", kFirstKindGrid + kind, kVisibleBorder | platform::kStyleVScroll);
  }
  MakeEditorChild(w, "ProgHorVerEdihor", kFoundRowGrid, kVisibleBorder);
  MakeEditorControl(w, platform::ControlKind::ScrollBar, "SCROLLBAR", kColumnScrollBar, platform::kStyleChild);
  MakeEditorUnitChildren(w);
  // The floating cell is created without the visible style of the grids, so it does not appear at
  // opening.
  MakeEditorChild(w, "ProgCasVerEdi", kFloatingCell, 0);
  for (int bar = 0; bar < 3; ++bar) MakeEditorChild(w, "ProgHorDesplaz", kFirstGridBar + bar, kVisibleBorder);
  MakeEditorStatusBar(w);
  return 0;
}

void OnSizeHorizontal(const Message& m) {
  // The layout gets the height without the status bar, so the bar has to be placed first; when
  // that call answers false the layout is skipped.
  if (PlaceEditorStatusBar(m)) LayoutHorizontalEditor(m.window, m.size.width, m.size.height - Editor().statusBarHeight, ShownPeriodCount());
}

// The inner block ends the painting of the frame before the floating cell is repainted, so a
// dragged unit ends up on top of what was just drawn.
void OnPaintHorizontal(WindowHandle window) {
  {
    platform::PaintInfo info;
    platform::Canvas dc = platform::BeginPaint(window, info);
    DrawEditorStatusBoxes(dc);
    platform::EndPaint(window, info);
  }
  RepaintFloatingCell();
}

void OnDrawItemHorizontal(const Message& m) {
  if (m.drawItem != nullptr && m.drawItem->controlId == kUnitList) DrawUnitListItem(m);
}

void OnMeasureItemHorizontal(const Message& m) {
  if (m.measureItem != nullptr && m.measureItem->controlId == kUnitList) m.measureItem->height = FontLineHeight();
}

void OnColumnScroll(const Message& m) {
  if (const std::optional<int> first = ColumnScrollTarget(m)) ScrollHorizontalColumns(*first);
}

// Turns keys and wheel turns into the message that a scroll bar sends. The grid's own handler then
// applies the clamping, the pinning and the change of element, and no second copy of those rules
// is needed here.
void SendScroll(WindowHandle window, platform::Msg id, platform::ScrollCode code) {
  if (window == platform::kNoWindow) return;
  Message scroll;
  scroll.id = id;
  scroll.scrollCode = code;
  platform::SendMsg(window, scroll);
}

void OnWheelHorizontal(const Message& m) {
  const EditorState& e = Editor();
  const ColumnView& c = Columns();
  const bool down = m.wheelDelta < 0;
  // Control scrolls columns only while some are hidden. When all of them fit, the same turn falls
  // through to the rows, which scroll one line if the current kind has more elements than rows.
  if (c.visibleColumns < c.totalColumns && (m.modifiers & platform::mod::kControl) != 0) {
    ScrollHorizontalColumns(c.firstColumn + (down ? 1 : -1));
  } else if (model::ElementCountOfKind(e.currentKind) > e.gridRows[static_cast<std::size_t>(e.currentKind & 3)]) {
    SendScroll(HorizontalGrid(e.currentKind), Msg::VScroll, down ? platform::ScrollCode::LineDown : platform::ScrollCode::LineUp);
  }
}

// The kind the keys step through: rooms while a room is being assigned.
int KeyKind() { return Editor().moveMode >= kRoomModeFirst ? model::kRooms : Editor().currentKind; }

// Makes the element at a position of the key kind current (the room of a
// room assignment).
void SelectAtPosition(int position) {
  EditorState& e = Editor();
  const int kind = KeyKind();
  const int element = model::ElementAtOrderPosition(kind, position);
  // A room assignment returns before currentElement is touched: stepping through rooms changes the
  // candidate room, not the element whose unit is being placed.
  if (e.moveMode >= kRoomModeFirst) {
    e.roomOfRoomMode = element;
    SetListPosition(kind, position);
    RepaintEditorGrids();
    return;
  }
  e.currentElement = element;
  SelectEditorElement();
}

// Opens the element's tip beside its row for the Insert key, unless a tip is already shown. The
// row is counted from the first visible one: with position 7, first row 5, a header of 20 and
// cells of 18, y is 20 + 2 * 18 = 56. That point belongs to the grid, so it goes through screen
// coordinates to reach the frame that owns the tip.
void ShowHorizontalElementTip() {
  const EditorState& e = Editor();
  const int kind = KeyKind();
  const WindowHandle grid = HorizontalGrid(kind);
  if (!ui::HoverTipShown().empty() || grid == platform::kNoWindow) return;
  const int row = ListPosition(kind) - e.firstGridRow[static_cast<std::size_t>(kind)];
  const int y = e.geometry.headerHeight + row * e.geometry.zoomedCellHeight;
  const platform::Point at = platform::ToClient(e.frame, platform::ToScreen(grid, platform::Point{e.geometry.zoomedLabelWidth, y}));
  const int element = e.moveMode >= kRoomModeFirst ? e.roomOfRoomMode : e.currentElement;
  ui::ShowInfoTip(e.frame, kind, element, at.x, at.y, kInfoTipMode);
}

// Keys reach the frame directly or forwarded from a grid. Page and arrow keys do nothing while a
// unit is being moved, but they do work during a room assignment, where KeyKind makes them act on
// the rooms.
void OnKeyDown(const Message& m) {
  const EditorState& e = Editor();
  const bool moving = MoveUnderWay(e.moveMode);
  const int kind = KeyKind();
  const int count = model::ElementCountOfKind(kind);
  switch (m.key) {
    case platform::key::kPageUp: case platform::key::kPageDown: {
      if (moving) return;
      const bool control = (m.modifiers & platform::mod::kControl) != 0;
      const bool up = m.key == platform::key::kPageUp;
      const platform::ScrollCode code = control ? (up ? platform::ScrollCode::Top : platform::ScrollCode::Bottom)
                                                : (up ? platform::ScrollCode::PageUp : platform::ScrollCode::PageDown);
      SendScroll(HorizontalGrid(kind), Msg::VScroll, code);
      return;
    }
    case platform::key::kUp: case platform::key::kDown: {
      // An empty kind leaves here, since the clamp below would otherwise have an upper limit of
      // -1.
      if (moving || count == 0) return;
      const int position = std::clamp(ListPosition(kind) + (m.key == platform::key::kUp ? -1 : 1), 0, count - 1);
      // At the first or last element the clamp gives the same position back, and nothing is
      // selected or repainted again.
      if (position != ListPosition(kind)) SelectAtPosition(position);
      return;
    }
    case platform::key::kInsert: ShowHorizontalElementTip(); return;
    default: return;
  }
}

// A typed character makes the next element whose abbreviation starts with
// it current.
void OnCharacter(const Message& m) {
  if (MoveUnderWay(Editor().moveMode)) return;
  const int kind = KeyKind();
  const int position = ui::NextElementByInitial(kind, ListPosition(kind), m.character);
  // A negative position means that no abbreviation matched, and the current element stays.
  if (position >= 0) SelectAtPosition(position);
}

// Tells three uses of the pointer apart in a fixed order: a unit being dragged, a bar being
// dragged, and plain hovering. The first two need the frame to hold the mouse capture, so a move
// without it can only show tips.
void OnMouseMoveHorizontal(const Message& m) {
  const EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode) && platform::MouseCaptor() == m.window) {
    FollowDraggedUnit(m.point.x, m.point.y);
    return;
  }
  const int dragged = services::ShellState().draggedBar;
  if (dragged == 0 || platform::MouseCaptor() != m.window) {
    ShowAreaTip(m.window, kAreaPlain, -1, m.point, false, kTipHover);
    return;
  }
  if (const WindowHandle bar = EditorChild(dragged); bar != platform::kNoWindow) {
    // The bar follows the pointer as a strip four pixels high across the whole client width. Only
    // the bar moves now; the grids keep their bounds until the button is released.
    platform::MoveWindowTo(bar, {0, m.point.y - 2, platform::ClientRect(m.window).Width(), m.point.y + 2});
  }
}

// A released bar sets its grid's bottom bound, clamped between its
// neighbours: the layout becomes custom.
void OnLeftButtonUpHorizontal(const Message& m) {
  const EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode)) {
    DropDraggedUnit(m.point.x, m.point.y);
    return;
  }
  const int bar = services::ShellState().draggedBar;
  if (bar == 0) return;
  // The drag is forgotten before the capture is released, so a message handled on account of the
  // release no longer finds a bar being dragged.
  services::ShellState().draggedBar = 0;
  platform::ReleaseMouse();
  const int k = bar - kFirstGridBar;
  // The bound index comes from the bar's control id, and only 0 to 2 are bounds; another id ends
  // the drag without touching the layout.
  if (k < 0 || k > 2) return;
  SetHorizontalGridBound(k, ClampHorizontalGridBound(k, m.point.y));
  HorizontalLayoutMode() = kLayoutCustom;
  RelayoutHorizontalEditor();
}

// The layout mode is stored before it is set to 0. The order matters, because 0 is how the shared
// routines learn that this form is not open.
void OnDestroyHorizontal() {
  ForgetEditorFrame();
  services::pref::SetByte(kPrefHorizontalLayoutMode, static_cast<std::uint8_t>(HorizontalLayoutMode()));
  HorizontalLayoutMode() = 0;
}

// Answers the messages that need this form's own layout or input and hands the rest to the
// editor's shared routines or the default procedure.
std::intptr_t ProgHorEdiHorhorProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateHorizontal(m);
    case Msg::Move: services::SaveWindowPlacement(kHorizontalPlacementRecord, m.window); return 0;
    case Msg::Size: OnSizeHorizontal(m); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kHorizontalEditorCommand;
      return 0;
    case Msg::Paint: OnPaintHorizontal(m.window); return 0;
    // The default procedure is not called here, so the closing is left entirely to
    // CloseEditorFrame.
    case Msg::Close: CloseEditorFrame(kHorizontalPlacementRecord); return 0;
    case Msg::Destroy: OnDestroyHorizontal(); return 0;
    // Owner-drawn items answer 1, the value by which Windows learns that the message was handled.
    case Msg::DrawItem: OnDrawItemHorizontal(m); return 1;
    case Msg::MeasureItem: OnMeasureItemHorizontal(m); return 1;
    case Msg::ContextMenu: OnEditorContextMenu(m); return 0;
    case Msg::SysCommand: return OnEditorSysCommand(m);
    case Msg::Timer:
      if (m.timerId == kHoverTimer) EditorHoverTimerTick();
      return 0;
    case Msg::HScroll: OnColumnScroll(m); return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::InitMenu: UpdateEditorMenuStates(); return 0;  // what the menu offers, as things are now
    case Msg::MouseMove: OnMouseMoveHorizontal(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpHorizontal(m); return 0;
    case Msg::RightButtonDown: OnEditorRightButtonDown(m); return 0;
    case Msg::MouseWheel: OnWheelHorizontal(m); return 0;
    // A command that the editor does not take goes on to the default procedure.
    case Msg::Command: return OnEditorCommand(m) ? 0 : platform::DefaultProcedure(m);
    case Msg::KeyDown: OnKeyDown(m); return 0;
    case Msg::Char: OnCharacter(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The layout mode kept at the last closing; a value outside 1-6 (0 the
// first time, or a damaged settings file) is the standard layout.
int SavedLayoutMode() {
  const int mode = services::pref::Byte(kPrefHorizontalLayoutMode);
  return mode >= 1 && mode <= kLayoutCustom ? mode : kLayoutStandard;
}

// Opening steps 1-6: the working timetable, the cursor column left by the
// last opening, the base geometry.
bool PrepareHorizontalEditor() {
  EditorState& e = Editor();
  // The mode is set before the tables are prepared, since shared routines read it to learn which
  // form is open. If the preparation fails, the caller's ReleaseHorizontalEditor sets it back to
  // 0.
  HorizontalLayoutMode() = SavedLayoutMode();
  if (!PrepareEditorTables()) return false;
  CurrentCellFromView();
  e.dragPending = false;
  // -1 is the state without a search result, so the lower row opens with the day and period
  // labels.
  e.searchResultKind = -1;
  e.pinnedKinds = 0;
  e.stripRowHeight = FontLineHeight() + 1;
  SetEditorBaseGeometry();
  // A saved width can be too large when the font has become smaller. With a character width of 7,
  // a saved 40 exceeds 28 and becomes 29, the same largest width that the widening command can
  // reach.
  if (SavedHorizontalCellWidth() > 4 * FontCharWidth()) services::pref::SetInt16(kPrefHorizontalCellWidth, 4 * FontCharWidth() + 1);
  return true;
}

// Undoes the preparation when no window came of it. Once a frame exists, its destroy handler
// resets the mode instead.
void ReleaseHorizontalEditor() {
  ReleaseEditorTables();
  HorizontalLayoutMode() = 0;
}

}  // namespace

// Safe to repeat for the frame class, which is registered once. The class name also names the
// menu, so the two must stay equal to the resource's name.
bool RegisterHorizontalEditorClasses() {
  if (!platform::WindowClassRegistered(kHorizontalFrameClass)) {
    platform::WindowClass frame;
    frame.name = kHorizontalFrameClass;
    frame.procedure = ProgHorEdiHorhorProc;
    frame.menuName = kHorizontalFrameClass;
    if (!platform::RegisterWindowClass(frame)) return false;
  }
  return RegisterHorizontalGridClass();
}

// The order is fixed by the window messages: the create handler runs inside CreateEditorFrame, so
// the tables, mode and base geometry must be ready before it. Both failures release the tables and
// return no window. The kind, element, pen and tips are set before the frame is shown, so that its
// first painting finds them.
WindowHandle OpenHorizontalEditor() {
  services::ShellState().workWindow = platform::kNoWindow;
  if (!PrepareHorizontalEditor()) {
    ReleaseHorizontalEditor();
    return platform::kNoWindow;
  }
  const WindowHandle frame = CreateEditorFrame(kHorizontalFrameClass, kHorizontalPlacementRecord, platform::kStyleOverlappedWindow,
                                               ui::kHorizontalWindowKind);
  if (frame == platform::kNoWindow) {
    ReleaseHorizontalEditor();
    return platform::kNoWindow;
  }
  ChooseKindAndElement();
  CreateGridLinePen();
  SetEditorTooltips(kEditorTipsBit, false);
  ShowEditorFrame(frame, kHorizontalPlacementRecord, kHorizontalFrameClass, kHorizontalEditorCommand);
  return frame;
}

}  // namespace views
