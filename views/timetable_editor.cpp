// The timetable editor ("Ver/Editar horario", ProgHorEdiHor): opening on a
// freshly built working timetable, its children, the frame's own messages,
// the dragging of its bars, and closing, which frees the working timetable
// and puts the block elements back. Nothing is asked at closing: every
// change was written into the model when it was made.
#include "views/timetable_editor.h"

#include <algorithm>

#include "files/files.h"
#include "generator/generator.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "views/editor_commands.h"
#include "views/editor_grid.h"
#include "views/editor_grid_paint.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_options.h"
#include "views/editor_panes.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/editor_unit_pane.h"
#include "views/move_preview_pane.h"
#include "views/teacher_classes_popup.h"
#include "views/unit_move.h"
#include "views/views.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kEditorClass = "ProgHorEdiHor";
constexpr const char* kContextMenuName = "MenuContextoVerEditar";
constexpr int kStrEditorTitle = 546;
constexpr int kPossibilityColoursSize = 40;
constexpr int kScratchSize = 64;
constexpr int kGroupsAtEndBit = 0x01;
constexpr int kTotalsNoticeMask = 0x0F;  // the high bits record which kinds showed the totals notice

platform::ControlTemplate Control(platform::ControlKind kind, const char* className, int id, std::uint32_t style) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.style = style;
  return t;
}

WindowHandle MakeChild(WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

std::intptr_t OnCreate(const Message& m) {
  EditorState& e = Editor();
  const WindowHandle w = m.window;
  e.frame = w;
  constexpr std::uint32_t kVisibleBorder = platform::kStyleVisible | platform::kStyleBorder;
  for (int i = 0; i < 3; ++i) MakeChild(w, "ProgHorIDDesplaz", kFirstVerticalBar + i, kVisibleBorder);
  for (int kind = 0; kind < 4; ++kind) {
    platform::CreateControl(w, Control(platform::ControlKind::Static, "STATIC", kFirstCaptionLabel + kind,
                                       platform::kStyleChild | platform::kStyleVisible), {});
    const std::uint32_t listStyle = platform::kStyleChild | kVisibleBorder | platform::kStyleHScroll | platform::kListNotify |
                                    platform::kListOwnerDrawFixed | platform::kListHasStrings |
                                    platform::kListNoIntegralHeight | platform::kListMultiColumn;
    const WindowHandle list = platform::CreateControl(w, Control(platform::ControlKind::ListBox, "LISTBOX", kFirstListControl + kind, listStyle), {});
    platform::SetListItemHeight(list, ui::ListRowHeight(kFirstListLayout + kind));
    ui::FillElementList(list, kind, kFirstListLayout + kind);
  }
  constexpr std::uint32_t kBothBars = platform::kStyleHScroll | platform::kStyleVScroll;
  MakeChild(w, "ProgHorVerEdi", kLeftGrid, kVisibleBorder | kBothBars);
  MakeChild(w, "ProgHorVerEdi", kRightGrid, kVisibleBorder | kBothBars);
  MakeChild(w, "ProgUniVerEdi", kUnitPane, kVisibleBorder | platform::kStyleVScroll);
  MakeChild(w, "ProgUnisVerEdi", kMovePreviewPane, platform::kStyleBorder);
  platform::CreateControl(w, Control(platform::ControlKind::ListBox, "LISTBOX", kUnitList,
                                     platform::kStyleChild | platform::kStyleBorder | platform::kStyleVScroll |
                                         platform::kListNotify | platform::kListOwnerDrawFixed | platform::kListHasStrings),
                          {});
  platform::CreateControl(w, Control(platform::ControlKind::Button, "BUTTON", kRemainingButton,
                                     platform::kStyleChild | platform::kStyleVisible),
                          {});
  MakeChild(w, "ProgHoIVerEdi", kPeriodTimesPane, platform::kStyleBorder);
  MakeChild(w, "ProgCasVerEdi", kFloatingCell, 0);
  MakeChild(w, "ProgHorDesplaz", kHorizontalBar, kVisibleBorder);
  e.statusBar = platform::CreateStatusBar(w, kEditorStatusBar);
  e.statusBarHeight = platform::StatusBarHeight(e.statusBar);
  services::ShellState().workContextMenu = platform::LoadMenuResource(kContextMenuName);
  return 0;
}

void OnSize(const Message& m) {
  EditorState& e = Editor();
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  if (e.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(e.statusBar, {0, m.size.height - e.statusBarHeight, m.size.width, m.size.height});
    e.statusBarHeight = platform::StatusBarHeight(e.statusBar);
  }
  LayoutEditorPanes(m.window, m.size.width, m.size.height - e.statusBarHeight, ShownPeriodCount(), false);
}

void OnPaint(WindowHandle window) {
  EditorState& e = Editor();
  {
    platform::PaintInfo info;
    platform::Canvas dc = platform::BeginPaint(window, info);
    DrawKindCaptions(dc);
    DrawEditorStatusBoxes(dc);
    platform::EndPaint(window, info);
  }
  if (e.floatingCell == platform::kNoWindow && services::ShellState().draggedBar == 0) {
    e.searchResultKind = -1;
    RepaintEditorGrids();
  }
  RepaintFloatingCell();
}

void OnDrawItem(const Message& m) {
  if (m.drawItem == nullptr) return;
  const int id = m.drawItem->controlId;
  if (id >= kFirstListControl && id < kFirstListControl + 4) {
    const int kind = id - kFirstListControl;
    ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(kind), ui::kColourBySelection, ui::kViewDialogs,
                        ui::ListRowWord(kFirstListLayout + kind), 0);
  } else if (id == kUnitList) {
    ui::DrawTextListItem(*m.drawItem, 0, ui::kColourBySelection, ui::kViewDialogs);
  }
}

void OnMeasureItem(const Message& m) {
  if (m.measureItem == nullptr) return;
  const int id = m.measureItem->controlId;
  if (id >= kFirstListControl && id < kFirstListControl + 4) {
    ui::MeasureListItem(*m.measureItem, kFirstListLayout + id - kFirstListControl, 0);
  } else if (id == kUnitList) {
    m.measureItem->height = services::ShellState().fonts.boldLineHeight;
  }
}

// A dragged unit or bar follows the pointer.
void OnMouseMove(const Message& m) {
  EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode) && platform::MouseCaptor() == m.window) {
    FollowDraggedUnit(m.point.x, m.point.y);
    return;
  }
  if (services::ShellState().draggedBar == 0 || platform::MouseCaptor() != m.window) {
    ShowAreaTip(m.window, kAreaPlain, -1, m.point, false, kTipHover);
    return;
  }
  const WindowHandle bar = EditorChild(services::ShellState().draggedBar);
  if (bar == platform::kNoWindow) return;
  if (services::ShellState().draggedBar == kHorizontalBar) {
    platform::MoveWindowTo(bar, {0, m.point.y - 2, platform::ClientRect(m.window).Width(), m.point.y + 2});
  } else {
    platform::MoveWindowTo(bar, {m.point.x, 0, m.point.x + 4, e.splitY});
  }
}

void OnLeftButtonUp(const Message& m) {
  EditorState& e = Editor();
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode)) {
    DropDraggedUnit(m.point.x, m.point.y);
    return;
  }
  if (services::ShellState().draggedBar == 0) return;
  const int bar = services::ShellState().draggedBar;
  services::ShellState().draggedBar = 0;
  platform::ReleaseMouse();
  if (bar == kHorizontalBar) {
    e.splitY = m.point.y;
  } else if (bar >= kFirstVerticalBar && bar < kFirstVerticalBar + 3) {
    const auto [low, high] = ListBarLimits(bar - kFirstVerticalBar);
    SetListPaneBound(bar - kFirstVerticalBar, std::max(low, std::min(high, m.point.x)));
  }
  RelayoutEditor();
}

// A right click with Ctrl (or with context menus off) explains the box under it.
void OnRightButtonDown(const Message& m) {
  const bool contextMenus = (services::pref::Int16(kPrefContextMenus) & kContextMenuEditorBit) != 0;
  if (!ui::HoverTipShown().empty() || ((m.modifiers & platform::mod::kControl) == 0 && contextMenus)) return;
  Editor().suppressContextMenu = true;
  ShowAreaTip(m.window, kAreaPlain, -1, m.point, false, kTipNow);
}

void OnContextMenu(const Message& m) {
  EditorState& e = Editor();
  const bool offered = (services::pref::Int16(kPrefContextMenus) & kContextMenuEditorBit) != 0;
  const platform::MenuHandle context = platform::SubMenu(services::ShellState().workContextMenu, 0);
  if (!e.suppressContextMenu && offered && e.moveMode == 0 && context != platform::kNoMenu) {
    UpdateEditorContextMenu(context);
    platform::Point at = m.point;
    if (m.fromKeyboard) {
      const platform::Rect r = platform::WindowRect(e.frame);
      at = {(r.right + 2 * r.left) / 3, (r.bottom + 2 * r.top) / 3};
    }
    platform::ShowPopupMenu(context, e.frame, at);
  }
  e.suppressContextMenu = false;
}

void OnClose() {
  EditorState& e = Editor();
  services::ShellStateData& shell = services::ShellState();
  services::SaveWindowPlacement(kEditorPlacementRecord, e.frame);
  services::pref::SetByte(kPrefGroupsAtEnd, e.savedPreferenceByte);
  e.closing = true;
  if (shell.singleElementDataWindow != platform::kNoWindow) {
    Message c;
    c.id = Msg::Close;
    platform::SendMsg(shell.singleElementDataWindow, c);
  }
  platform::ActivateWindow(shell.mainWindow);
  platform::DestroyAppWindow(e.frame);
}

void OnDestroy() {
  EditorState& e = Editor();
  EditorHoverState& hover = EditorHover();
  if (hover.timerId != 0) platform::StopTimer(e.frame, hover.timerId);
  hover.timerId = 0;
  services::ForgetWorkWindow();
  e.floatingCell = platform::kNoWindow;
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  ui::DeleteCurrentBrush();
  e.possibilityColours.clear();
  e.scratch.clear();
  e.closing = false;
  e.open = false;
  e.hasGridLinePen = false;
  model::RestoreBlockElements(1);
  e.rememberedElement = e.currentElement;
  e.rememberedKind = e.currentKind;
  services::ShellState().currentCommandId = 0;
  e.frame = platform::kNoWindow;
  e.statusBar = platform::kNoWindow;
}

std::intptr_t ProgHorEdiHorProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreate(m);
    case Msg::Move: services::SaveWindowPlacement(kEditorPlacementRecord, m.window); return 0;
    case Msg::Size: OnSize(m); return 0;
    case Msg::SetFocus: {
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kEditorCommand;
      const WindowHandle list = EditorChild(kFirstListControl + Editor().currentKind);
      if (list != platform::kNoWindow) platform::GiveFocus(list);
      return 0;
    }
    case Msg::Paint: OnPaint(m.window); return 0;
    case Msg::Close: OnClose(); return 0;
    case Msg::Destroy: OnDestroy(); return 0;
    case Msg::DrawItem: OnDrawItem(m); return 1;
    case Msg::MeasureItem: OnMeasureItem(m); return 1;
    case Msg::ContextMenu: OnContextMenu(m); return 0;
    case Msg::Command: OnEditorCommand(m); return 0;
    case Msg::SysCommand:
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::MouseMove: OnMouseMove(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUp(m); return 0;
    case Msg::RightButtonDown: OnRightButtonDown(m); return 0;
    case Msg::Timer:
      if (m.timerId == kHoverTimer) EditorHoverTimerTick();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Opening steps 1-8: what the editor needs before its window exists; false
// after releasing what was built.
bool PrepareEditor() {
  EditorState& e = Editor();
  model::StripRepeatedBlockElements(1);
  e.open = true;
  if (model::BuildPlacementTables(2, 0x81) != 0) return false;
  e.possibilityColours.assign(kPossibilityColoursSize, 0);
  e.scratch.assign(kScratchSize, 0);
  if (!files::ReadSettings(files::kPossibilitiesColoursOffset, e.possibilityColours)) return false;
  model::Fields().totalsSource &= kTotalsNoticeMask;
  ui::ValidateListLayouts();  // rows of a timetable that never had a list font
  ui::ElementLists().context = ui::DialogListContext{kFirstListLayout, kFirstListControl, 0};
  for (int kind = 0; kind < 4; ++kind) {
    e.searchResultElement[static_cast<std::size_t>(kind)] =
        std::clamp(e.searchResultElement[static_cast<std::size_t>(kind)], 0, std::max(0, model::ElementCountOfKind(kind) - 1));
  }
  e.painting = false;
  ui::SelectColourTable(services::pref::Byte(kPrefCellColourMode) & kColourModeTable);
  model::NumberUnitClusters();
  e.savedPreferenceByte = services::pref::Byte(kPrefGroupsAtEnd);
  services::pref::SetByte(kPrefGroupsAtEnd, static_cast<std::uint8_t>(e.savedPreferenceByte & ~kGroupsAtEndBit));
  e.unitsThatJumped = -1;
  generator::SaveTimetableSnapshot(kStepSnapshot);
  HorizontalLayoutMode() = 0;
  CurrentCellFromView();
  e.dragPending = false;
  SetEditorBaseGeometry();
  e.stripRowHeight = FontLineHeight() + 1;
  e.splitY = services::pref::Int16(kPrefEditorSplitY);
  return true;
}

void ReleaseEditor() {
  EditorState& e = Editor();
  e.open = false;
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  ui::DeleteCurrentBrush();
  e.possibilityColours.clear();
  e.scratch.clear();
  model::RestoreBlockElements(1);
}

void ClampEditorListPositions() {
  std::uint8_t* header = model::Model().header.data();
  for (int kind = 0; kind < 4; ++kind) {
    const int count = model::ElementCountOfKind(kind);
    std::uint8_t* at = header + model::kCursorsOffset + 4 * kind;
    services::WriteI32(at, std::clamp(services::ReadI32(at), 0, std::max(0, count - 1)));
  }
}

int ListPosition(int kind) {
  return services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * kind);
}

void ChooseKindAndElement() {
  EditorState& e = Editor();
  const bool unitWaiting = e.unitToShow < 0 || model::IsValidUnit(e.unitToShow) != 0;
  if (unitWaiting) {
    e.currentKind = e.requestedKind >= 0 && e.requestedKind <= 3 ? e.requestedKind : model::kTeachers;
    e.activeColumn = kColumnOfKind[static_cast<std::size_t>(e.currentKind)];
    e.requestedKind = -1;
  } else {
    e.unitToShow = 0;
    e.currentKind = kKindOfColumn[static_cast<std::size_t>(e.activeColumn & 3)];
    if (e.currentKind == e.rememberedKind && e.rememberedElement >= 0 &&
        e.rememberedElement < model::ElementCountOfKind(e.currentKind)) {
      services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * e.currentKind,
                         model::OrderPositionOf(e.currentKind, e.rememberedElement));
    }
  }
  e.secondKind = -1;
  ClampEditorListPositions();
  e.currentElement = model::ElementCountOfKind(e.currentKind) > 0 ? model::ElementAtOrderPosition(e.currentKind, ListPosition(e.currentKind)) : 0;
}

}  // namespace

EditorState& Editor() {
  static EditorState state;
  return state;
}

WindowHandle EditorChild(int id) {
  const WindowHandle frame = Editor().frame;
  return frame == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(frame, id);
}

int FontCharWidth() { return std::max(1, ui::ElementLists().charWidth); }
int FontLineHeight() { return std::max(1, ui::ElementLists().textHeight); }
int FixedCharWidth() { return std::max(1, services::ShellState().fonts.fixedCharWidth); }
int FixedLineHeight() { return std::max(1, services::ShellState().fonts.fixedLineHeight); }
int CaptionHeight() { return std::max(1, services::ShellState().fonts.boldLineHeight); }

bool EditorOption(int offset, std::uint8_t mask) { return services::pref::AnyBit(offset, mask); }

void CreateGridLinePen() {
  EditorState& e = Editor();
  static constexpr platform::PenStyle kStyles[] = {platform::PenStyle::Solid, platform::PenStyle::Dash, platform::PenStyle::Dot,
                                                   platform::PenStyle::DashDot, platform::PenStyle::DashDotDot};
  const int style = services::pref::Byte(kPrefLineStyle) & 7;
  e.hasGridLinePen = style >= 1 && style <= 4;
  if (!e.hasGridLinePen) return;
  const bool blackWindow = platform::SystemColour(platform::SysColour::Window) == 0;
  e.gridLinePen = platform::Pen{kStyles[style], 1, blackWindow ? platform::ColourRef{0xFFFFFF} : platform::ColourRef{0}};
}

bool RegisterEditorWindowClasses() {
  if (!platform::WindowClassRegistered(kEditorClass)) {
    platform::WindowClass frame;
    frame.name = kEditorClass;
    frame.procedure = ProgHorEdiHorProc;
    frame.menuName = kEditorClass;
    if (!platform::RegisterWindowClass(frame)) return false;
  }
  return RegisterSplitterBarClasses() && RegisterEditorGridClass() && RegisterUnitPaneClass() &&
         RegisterPeriodTimesClass() && RegisterFloatingCellClass() && RegisterMovePreviewPaneClass() &&
         RegisterTeacherClassesPopupClass();
}

WindowHandle OpenTimetableEditor() {
  services::ShellStateData& shell = services::ShellState();
  EditorState& e = Editor();
  shell.workWindow = platform::kNoWindow;
  if (!PrepareEditor()) {
    ReleaseEditor();
    return platform::kNoWindow;
  }
  const services::WindowPlacement place = services::ReadWindowPlacement(kEditorPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kEditorClass;
  spec.title = platform::LoadResString(kStrEditorTitle);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle frame = platform::CreateAppWindow(spec);
  if (frame == platform::kNoWindow) {
    e.frame = platform::kNoWindow;
    ReleaseEditor();
    return platform::kNoWindow;
  }
  shell.workWindow = frame;
  shell.workStatusBar = e.statusBar;
  e.cursorUnit = 0;
  e.moveMode = 0;
  e.unitList = 0;
  e.pinned = false;
  e.fixCodeForPlacements = 1;
  ChooseKindAndElement();
  shell.workAccelerators = platform::LoadAcceleratorResource(kEditorClass);
  UpdateEditorMenuStates();
  UpdateEditorCheckMarks();
  SelectEditorElement();
  services::ResetWorkStatusHelp();
  CreateGridLinePen();
  SetEditorTooltips(kEditorTipsBit, false);
  ShowPeriodTimesPane();
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  shell.currentCommandId = kEditorCommand;
  return frame;
}

}  // namespace views
