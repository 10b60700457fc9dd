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
#include "ui/splitter_bars.h"
#include "views/editor_commands.h"
#include "views/editor_frame.h"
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
#include "ui/work_window_kinds.h"

namespace views {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the editor's frame window from opening to destruction. OpenTimetableEditor prepares the
// shared EditorState, creates the frame, whose Create message builds the children under fixed
// control ids, and then settles the element, pen and tips before the window is shown. The window
// procedure passes messages to handlers that share their state through Editor() and the shell's
// draggedBar, and that find child windows by id through EditorChild. Releasing a bar stores a new
// split or list bound, and a relayout then places the panes from those stored values.
constexpr const char* kEditorClass = "ProgHorEdiHor";
constexpr int kPossibilityColoursSize = 40;
constexpr int kTotalsNoticeMask = 0x0F;  // the high bits record which kinds showed the totals notice

std::intptr_t OnCreateEditor(const Message& m) {
  EditorState& e = Editor();
  const WindowHandle w = m.window;
  // The handle is stored before the children are made, because EditorChild looks them up through
  // it and answers kNoWindow while it is unset.
  e.frame = w;
  constexpr std::uint32_t kVisibleBorder = platform::kStyleVisible | platform::kStyleBorder;
  // The three bars take consecutive ids. The release of a dragged bar subtracts kFirstVerticalBar
  // again to learn which list bound it moves.
  for (int i = 0; i < 3; ++i) MakeEditorChild(w, "ProgHorIDDesplaz", kFirstVerticalBar + i, kVisibleBorder);
  for (int kind = 0; kind < 4; ++kind) {
    MakeEditorControl(w, platform::ControlKind::Static, "STATIC", kFirstCaptionLabel + kind, platform::kStyleChild | platform::kStyleVisible);
    // The rows are drawn by OnDrawItemEditor, while kListHasStrings lets the list box keep the
    // texts itself. A multi-column list scrolls sideways, hence the horizontal bar and no vertical
    // one.
    const std::uint32_t listStyle = platform::kStyleChild | kVisibleBorder | platform::kStyleHScroll | platform::kListNotify |
                                    platform::kListOwnerDrawFixed | platform::kListHasStrings |
                                    platform::kListNoIntegralHeight | platform::kListMultiColumn;
    const WindowHandle list = MakeEditorControl(w, platform::ControlKind::ListBox, "LISTBOX", kFirstListControl + kind, listStyle);
    // The height comes from layout kFirstListLayout + kind, the same index that filling, measuring
    // and drawing use. A different index in one of them would give rows whose height does not fit
    // what is painted.
    platform::SetListItemHeight(list, ui::ListRowHeight(kFirstListLayout + kind));
    ui::FillElementList(list, kind, kFirstListLayout + kind);
  }
  constexpr std::uint32_t kBothBars = platform::kStyleHScroll | platform::kStyleVScroll;
  MakeEditorChild(w, "ProgHorVerEdi", kLeftGrid, kVisibleBorder | kBothBars);
  MakeEditorChild(w, "ProgHorVerEdi", kRightGrid, kVisibleBorder | kBothBars);
  MakeEditorUnitChildren(w);
  // This pane and the floating cell are made without the visible style, unlike the grids.
  // ShowPeriodTimesPane deals with the pane near the end of opening.
  MakeEditorChild(w, "ProgHoIVerEdi", kPeriodTimesPane, platform::kStyleBorder);
  MakeEditorChild(w, "ProgCasVerEdi", kFloatingCell, 0);
  MakeEditorChild(w, "ProgHorDesplaz", kHorizontalBar, kVisibleBorder);
  MakeEditorStatusBar(w);
  return 0;
}

void OnSizeEditor(const Message& m) {
  // The status bar is placed first because its height is taken off the room for the panes: a
  // client height of 600 with a bar of 20 leaves 580. When placing it returns false, no layout is
  // done.
  if (PlaceEditorStatusBar(m)) LayoutEditorPanes(m.window, m.size.width, m.size.height - Editor().statusBarHeight, ShownPeriodCount(), false);
}

void OnPaintEditor(WindowHandle window) {
  EditorState& e = Editor();
  {
    // The block ends the frame's own painting before the grids and the floating cell, which are
    // windows of their own, are repainted.
    platform::PaintInfo info;
    platform::Canvas dc = platform::BeginPaint(window, info);
    DrawKindCaptions(dc);
    DrawEditorStatusBoxes(dc);
    platform::EndPaint(window, info);
  }
  // A paint only shows what is: a search result stays until a move or a
  // command forgets it.
  if (e.floatingCell == platform::kNoWindow && services::ShellState().draggedBar == 0) RepaintEditorGrids();
  // Called whether or not the grids were repainted, so a unit being dragged is still shown when
  // the test above leaves the grids alone.
  RepaintFloatingCell();
}

void OnDrawItemEditor(const Message& m) {
  if (m.drawItem == nullptr) return;
  const int id = m.drawItem->controlId;
  // The four lists have consecutive ids, so the distance from the first one is the kind of element
  // listed.
  if (id >= kFirstListControl && id < kFirstListControl + 4) {
    const int kind = id - kFirstListControl;
    ui::DrawElementItem(*m.drawItem, static_cast<unsigned>(kind), ui::kColourBySelection, ui::kViewDialogs,
                        ui::ListRowWord(kFirstListLayout + kind), 0);
  } else if (id == kUnitList) {
    DrawUnitListItem(m);
  }
}

void OnMeasureItemEditor(const Message& m) {
  if (m.measureItem == nullptr) return;
  const int id = m.measureItem->controlId;
  if (id >= kFirstListControl && id < kFirstListControl + 4) {
    ui::MeasureListItem(*m.measureItem, kFirstListLayout + id - kFirstListControl, 0);
  } else if (id == kUnitList) {
    MeasureUnitListItem(m);
  }
}

// A dragged unit or bar follows the pointer.
void OnMouseMoveEditor(const Message& m) {
  EditorState& e = Editor();
  // A unit being moved takes precedence over a bar, and it is followed just while this frame holds
  // the mouse.
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode) && platform::MouseCaptor() == m.window) {
    FollowDraggedUnit(m.point.x, m.point.y);
    return;
  }
  // With no bar under way, or the mouse held by another window, the movement is plain hovering and
  // serves the tips.
  if (services::ShellState().draggedBar == 0 || platform::MouseCaptor() != m.window) {
    ShowAreaTip(m.window, kAreaPlain, -1, m.point, false, kTipHover);
    return;
  }
  const WindowHandle bar = EditorChild(services::ShellState().draggedBar);
  if (bar == platform::kNoWindow) return;
  if (services::ShellState().draggedBar == kHorizontalBar) {
    // The bar is 4 pixels thick and centred on the pointer: at y 200 it covers 198 to 202 over the
    // full client width. Just the bar's window moves during the drag; the panes wait for the
    // button to be released.
    platform::MoveWindowTo(bar, {0, m.point.y - 2, platform::ClientRect(m.window).Width(), m.point.y + 2});
  } else {
    // A vertical bar starts at the pointer, so x 120 gives 120 to 124, and it reaches down to the
    // horizontal split.
    platform::MoveWindowTo(bar, {m.point.x, 0, m.point.x + 4, e.splitY});
  }
}

void OnLeftButtonUpEditor(const Message& m) {
  EditorState& e = Editor();
  // The drop is handled before the bars are looked at and returns at once, so one release never
  // ends both kinds of drag.
  if (e.floatingCell != platform::kNoWindow && MoveUnderWay(e.moveMode)) {
    DropDraggedUnit(m.point.x, m.point.y);
    return;
  }
  if (services::ShellState().draggedBar == 0) return;
  const int bar = services::ShellState().draggedBar;
  // Cleared before the mouse is released and the panes are laid out again, since OnPaintEditor
  // does not repaint the grids while a bar counts as dragged.
  services::ShellState().draggedBar = 0;
  platform::ReleaseMouse();
  if (bar == kHorizontalBar) {
    e.splitY = m.point.y;
  } else if (bar >= kFirstVerticalBar && bar < kFirstVerticalBar + 3) {
    const auto [low, high] = ListBarLimits(bar - kFirstVerticalBar);
    // With limits 100 and 300, a pointer at 350 gives 300 and one at 40 gives 100. If the limits
    // cross because there is little room, the lower one wins; std::clamp would not allow that
    // case.
    SetListPaneBound(bar - kFirstVerticalBar, std::max(low, std::min(high, m.point.x)));
  }
  RelayoutEditor();
}

std::intptr_t ProgHorEdiHorProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateEditor(m);
    case Msg::Move: services::SaveWindowPlacement(kEditorPlacementRecord, m.window); return 0;
    case Msg::Size: OnSizeEditor(m); return 0;
    case Msg::SetFocus: {
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kEditorCommand;
      // Focus is passed on to the list of the current kind, so the keyboard works there and not on
      // the bare frame. The list may not exist yet, hence the test.
      const WindowHandle list = EditorChild(kFirstListControl + Editor().currentKind);
      if (list != platform::kNoWindow) platform::GiveFocus(list);
      return 0;
    }
    case Msg::Paint: OnPaintEditor(m.window); return 0;
    case Msg::Close: CloseEditorFrame(kEditorPlacementRecord); return 0;
    case Msg::Destroy: ForgetEditorFrame(); return 0;
    case Msg::DrawItem: OnDrawItemEditor(m); return 1;
    case Msg::MeasureItem: OnMeasureItemEditor(m); return 1;
    case Msg::ContextMenu: OnEditorContextMenu(m); return 0;
    // A command that no editor handler takes goes on to the default procedure.
    case Msg::Command: return OnEditorCommand(m) ? 0 : platform::DefaultProcedure(m);
    case Msg::SysCommand: return OnEditorSysCommand(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::InitMenu: UpdateEditorMenuStates(); return 0;  // what the menu offers, as things are now
    case Msg::MouseMove: OnMouseMoveEditor(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpEditor(m); return 0;
    case Msg::RightButtonDown: OnEditorRightButtonDown(m); return 0;
    case Msg::Timer:
      if (m.timerId == kHoverTimer) EditorHoverTimerTick();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Opening steps 1-8: what the editor needs before its window exists; false
// when the working timetable or the possibility colours cannot be had.
bool PrepareEditor() {
  // The steps can stop halfway and nothing is undone here: on false the caller must run
  // ReleaseEditorTables.
  EditorState& e = Editor();
  HorizontalLayoutMode() = 0;
  if (!PrepareEditorTables()) return false;
  // The vector gets its full size before the read, which fills the storage it is given.
  e.possibilityColours.assign(kPossibilityColoursSize, 0);
  if (!files::ReadSettings(files::kPossibilitiesColoursOffset, e.possibilityColours)) return false;
  // Keeps the low four bits and clears the notice bits, so a value of 0x35 becomes 0x05 and the
  // totals notice starts afresh with this opening.
  model::Fields().totalsSource &= kTotalsNoticeMask;
  ui::ValidateListLayouts();  // rows of a timetable that never had a list font
  ui::ElementLists().context = ui::DialogListContext{kFirstListLayout, kFirstListControl, 0};
  CurrentCellFromView();
  e.dragPending = false;
  SetEditorBaseGeometry();
  // One pixel more than a text line: a line height of 16 gives strips of 17.
  e.stripRowHeight = FontLineHeight() + 1;
  e.splitY = services::pref::Int16(kPrefEditorSplitY);
  return true;
}

}  // namespace

EditorState& Editor() {
  // The one state lives until the program ends, so values of an earlier opening are still in it. A
  // field that must start fresh has to be set again in PrepareEditor or OpenTimetableEditor.
  static EditorState state;
  return state;
}

// Without a frame the answer is kNoWindow and no lookup is tried, so callers test the result
// before using it.
WindowHandle EditorChild(int id) {
  const WindowHandle frame = Editor().frame;
  return frame == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(frame, id);
}

// These measures are at least 1. A font not yet measured gives 0, which would make rows without
// height or a division by zero in code that counts characters or lines.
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
  const int style = GridLineStyle();
  // Styles 1 to 4 index the table directly, so 1 is Dash and 4 is DashDotDot. Any other value
  // means no pen, and gridLinePen then keeps its former content, so hasGridLinePen must be tested
  // before it is used.
  e.hasGridLinePen = style >= 1 && style <= 4;
  if (!e.hasGridLinePen) return;
  // The lines contrast with the window colour: white on a pure black background, black on any
  // other.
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
  // The chain stops at the first class that fails, and the result is then false. The check on the
  // frame class above lets the function be called again without registering that class twice.
  return ui::RegisterSplitterBarClasses() && RegisterEditorGridClass() && RegisterUnitPaneClass() &&
         RegisterPeriodTimesClass() && RegisterFloatingCellClass() && RegisterMovePreviewPaneClass() &&
         RegisterTeacherClassesPopupClass();
}

WindowHandle OpenTimetableEditor() {
  EditorState& e = Editor();
  services::ShellState().workWindow = platform::kNoWindow;
  if (!PrepareEditor()) {
    // Preparation may have failed after some tables were built, so they are released here, as they
    // are below when the frame cannot be created.
    ReleaseEditorTables();
    return platform::kNoWindow;
  }
  const WindowHandle frame = CreateEditorFrame(kEditorClass, kEditorPlacementRecord, platform::kStyleOverlappedWindow | platform::kStyleClipChildren,
                                               ui::kEditorWindowKind);
  if (frame == platform::kNoWindow) {
    ReleaseEditorTables();
    return platform::kNoWindow;
  }
  // From here to ShowEditorFrame the frame and its children exist, so the element, pen, tips and
  // period times are settled before the window is first shown.
  e.pinned = false;
  e.fixCodeForPlacements = 1;
  ChooseKindAndElement();
  CreateGridLinePen();
  SetEditorTooltips(kEditorTipsBit, false);
  ShowPeriodTimesPane();
  ShowEditorFrame(frame, kEditorPlacementRecord, kEditorClass, kEditorCommand);
  return frame;
}

}  // namespace views
