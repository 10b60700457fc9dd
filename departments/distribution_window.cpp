// The distribution window ProgHorReparto: opening over the distribution
// table (pair count, teacher departments, order, note clean-up), its
// children, the messages of the frame and closing.
#include <algorithm>

#include "departments/department_dialogs.h"
#include "departments/distribution_editing.h"
#include "departments/departments.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_tips.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/hover_tips.h"
#include "ui/splitter_bars.h"

namespace departments {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the life of one distribution window, whose handles, cursor and drag state sit in a single
// DistributionWindowState that the functions here reach through DistributionWindow().
// OpenDistributionWindow registers the classes, resets that state, loads the bar positions and
// puts the data in order before it creates the frame. The frame's Create message then builds the
// children and fills the lists from that data. From there the window procedure hands each message
// to a handler here or to the editing, drawing and drag functions. Closing saves the placement,
// and Destroy resets the state, which is what allows the window to be opened again.
constexpr int kStrTitle = 4892;
constexpr int kStrHeader = 4893;
constexpr int kStrNoteCaption = 4899;
constexpr int kStrFileName = 556;
constexpr int kStrDataError = 164;
// Colours keep red in the lowest byte and blue in the third, so 0xFF0000 is blue and 0x0000FF is
// red.
constexpr int kMainBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;

// Declared ahead because the registration below needs it as the class procedure.
std::intptr_t FloatingCellProc(const Message& m);

// Classes outlive the window, so each one is registered only when it is not there yet; a second
// opening passes straight through. On false OpenDistributionWindow gives up before it has touched
// the window state.
bool RegisterDistributionClasses(platform::WindowProcedure frame) {
  if (!ui::RegisterSplitterBarClasses()) return false;
  if (!platform::WindowClassRegistered(kDistributionClass)) {
    platform::WindowClass c;
    c.name = kDistributionClass;
    c.procedure = std::move(frame);
    // The menu resource goes by the class name, and OpenDistributionWindow loads the accelerators
    // under the same name.
    c.menuName = kDistributionClass;
    if (!platform::RegisterWindowClass(c)) return false;
  }
  if (!platform::WindowClassRegistered(kFloatingCellClass)) {
    platform::WindowClass c;
    c.name = kFloatingCellClass;
    c.procedure = FloatingCellProc;
    if (!platform::RegisterWindowClass(c)) return false;
  }
  return true;
}

// The cell that shows the pair being moved. It keeps neither focus nor mouse input: both go to the
// distribution window, and painting is what it does itself.
std::intptr_t FloatingCellProc(const Message& m) {
  if (m.id == Msg::SetFocus) {
    platform::GiveFocus(DistributionWindow().window);
    return 0;
  }
  // The cell sits under the pointer: what the mouse does over it is the drag's.
  if (m.id == Msg::MouseMove || m.id == Msg::LeftButtonUp) {
    // The point is relative to the cell, so it goes through screen coordinates to the frame's.
    // With the cell's client area starting at (200, 100) of the frame, (5, 3) becomes (205, 103).
    // Without this the drag would take the pointer to be near the frame's top left corner.
    Message inWindow = m;
    inWindow.window = DistributionWindow().window;
    inWindow.point = platform::ToClient(inWindow.window, platform::ToScreen(m.window, m.point));
    return platform::SendMsg(inWindow.window, inWindow);
  }
  if (m.id != Msg::Paint) return platform::DefaultProcedure(m);
  platform::PaintInfo info;
  {
    // The canvas lives in an inner block so that it is gone before EndPaint closes the painting it
    // draws on.
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    const DistributionWindowState& w = DistributionWindow();
    platform::Rect r = platform::ClientRect(m.window);
    services::SetSystemColours(canvas, 1);
    canvas.FillRect(r, platform::SolidBrush(canvas.BackColour()));
    // moveSource is the index of a pair; outside 0 to the pair count less one the cell shows just
    // its background, and no pair is looked up.
    if (w.moveSource >= 0 && w.moveSource < model::DistributionPairCount()) {
      char text[16] = {};
      model::FormatCodeSpaceLevel(model::kSubjects, model::PairSubject(w.moveSource), text);
      canvas.DrawText(r, platform::Utf8From1252(text), platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
    }
  }
  platform::EndPaint(m.window, info);
  return 0;
}

// ---- Children.

WindowHandle MakeChild(WindowHandle parent, platform::ControlKind kind, const char* className, int id, std::uint32_t style,
                       std::string_view text = {}) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.text = std::string(text);
  t.style = platform::kStyleChild | style;
  // Born one pixel in size at the corner; the real place comes from LayoutDistributionWindow. The
  // handle may be kNoWindow, which OnCreateDistribution tests for the pick list and the grids.
  const WindowHandle child = platform::CreateControl(parent, t, {0, 0, 1, 1});
  if (child != platform::kNoWindow) platform::SetWindowId(child, id);
  return child;
}

// The bars have window classes of their own, set up by RegisterSplitterBarClasses, so they are
// made as plain windows and not as controls.
WindowHandle MakeBar(WindowHandle parent, const char* className, int id) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | platform::kStyleVisible;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

// A grid is a list box for the rows plus a separate scroll bar for the columns, whose messages
// reach the frame as HScroll. The bar takes the grid's id + 1, so the number after each entry of
// kGridIds must stay free.
void MakeGrid(WindowHandle frame, int grid) {
  DistributionWindowState& w = DistributionWindow();
  const int id = kGridIds[grid];
  // Owner drawing sends DrawItem and MeasureItem to the frame. Without integral height the list
  // keeps the exact height the layout gives it instead of shrinking to whole rows, and the
  // vertical bar stays in place, disabled, when the rows fit.
  const std::uint32_t listStyle = platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll |
                                  platform::kListOwnerDrawFixed | platform::kListHasStrings | platform::kListNotify |
                                  platform::kListNoIntegralHeight | platform::kListDisableNoScroll | platform::kStyleTabStop;
  w.grids[grid] = MakeChild(frame, platform::ControlKind::ListBox, "LISTBOX", id, listStyle);
  platform::SetControlFont(w.grids[grid], services::ShellState().fonts.listFont);
  platform::SetListItemHeight(w.grids[grid], ListRowHeight(id));
  w.scrollBars[grid] = MakeChild(frame, platform::ControlKind::ScrollBar, "SCROLLBAR", id + 1, platform::kStyleVisible);
  InstallGridFilters(w.grids[grid], grid);
}

void MakeStatics(WindowHandle frame) {
  const std::uint32_t style = platform::kStyleVisible | platform::kStyleBorder | platform::kStaticCentre | platform::kStaticNoPrefix;
  const platform::Font& font = services::ShellState().fonts.boldFont;
  // These three start without text; kMoveStatic also gets its own colours in
  // OnControlColourDistribution while a pair is being moved.
  for (int id : {kSubjectStatic, kTeacherStatic, kMoveStatic}) {
    platform::SetControlFont(MakeChild(frame, platform::ControlKind::Static, "STATIC", id, style), font);
  }
  const std::string caption = services::LoadResString(kStrNoteCaption);
  for (int id : {kDepartmentNotesCaption, kTeacherNotesCaption}) {
    platform::SetControlFont(MakeChild(frame, platform::ControlKind::Static, "STATIC", id, style, caption), font);
  }
}

void MakeNoteBoxes(WindowHandle frame) {
  DistributionWindowState& w = DistributionWindow();
  const std::uint32_t style = platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll |
                              platform::kEditMultiLine | platform::kEditWantReturn | platform::kEditAutoVScroll |
                              platform::kStyleTabStop;
  for (int i = 0; i < 2; ++i) {
    // The second box takes kDepartmentNotes + 1, so the two ids must stay consecutive and in the
    // order of noteBoxes.
    w.noteBoxes[i] = MakeChild(frame, platform::ControlKind::Edit, "EDIT", kDepartmentNotes + i, style);
    platform::SetEditLimit(w.noteBoxes[i], model::kMaxNoteText);
    platform::SetControlFont(w.noteBoxes[i], services::ShellState().fonts.listFont);
  }
}

// Runs inside CreateAppWindow, before OpenDistributionWindow has its handle. Returning -1 abandons
// the creation, and the opening then reports 0.
std::intptr_t OnCreateDistribution(const Message& m) {
  DistributionWindowState& w = DistributionWindow();
  // Stored first, since DistributionChild and other helpers find the window through the state and
  // not through a parameter.
  w.window = m.window;
  for (auto [id, cls] : {std::pair{kUpperLeftBar, "ProgHorIDDesplaz"}, std::pair{kUpperRightBar, "ProgHorIDDesplaz"},
                         std::pair{kLowerBar, "ProgHorIDDesplaz"}, std::pair{kHorizontalBar, "ProgHorDesplaz"}}) {
    MakeBar(m.window, cls, id);
  }
  platform::WindowSpec cell;
  cell.className = kFloatingCellClass;
  // No visible style: the cell starts hidden.
  cell.style = platform::kStyleChild | platform::kStyleBorder;
  cell.parent = m.window;
  cell.id = kFloatingCell;
  cell.rect = {0, 0, 1, 1};
  w.floatingCell = platform::CreateAppWindow(cell);
  const std::uint32_t pickStyle = platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll |
                                  platform::kListOwnerDrawFixed | platform::kListHasStrings | platform::kListNotify |
                                  platform::kListMultiColumn | platform::kListMultipleSel | platform::kListNoIntegralHeight |
                                  platform::kStyleTabStop;
  w.pickList = MakeChild(m.window, platform::ControlKind::ListBox, "LISTBOX", kPickList, pickStyle);
  platform::SetControlFont(w.pickList, services::ShellState().fonts.listFont);
  platform::SetListItemHeight(w.pickList, ListRowHeight(kPickList));
  // Sixteen characters to a column: 128 pixels when CharWidth() is 8.
  platform::SetListColumnWidth(w.pickList, 16 * CharWidth());
  InstallPickListFilter(w.pickList);
  for (int grid = 0; grid < kGridCount; ++grid) MakeGrid(m.window, grid);
  MakeNoteBoxes(m.window);
  MakeStatics(m.window);
  // Tested before the filling below, which needs these lists to exist.
  if (w.pickList == platform::kNoWindow || std::find(w.grids.begin(), w.grids.end(), platform::kNoWindow) != w.grids.end()) return -1;
  FillPickList();
  RebuildAllLists();
  w.statusBar = platform::CreateStatusBar(m.window, kStatusBar);
  services::ShellState().workStatusBar = w.statusBar;
  const platform::MenuHandle context = platform::LoadMenuResource(kDistributionContextMenu);
  services::ShellState().workContextMenu = context;
  // The popup is the first submenu of the loaded resource and belongs to it, so it is usable just
  // as long as the menu kept in workContextMenu exists.
  w.contextMenu = platform::SubMenu(context, 0);
  return 0;
}

void OnSizeDistribution(const Message& m) {
  DistributionWindowState& w = DistributionWindow();
  // Minimising leaves the children as they are, for there is no useful client area to divide, but
  // the placement is still saved below.
  if (m.sizeKind != platform::SizeKind::Minimised) {
    if (w.statusBar != platform::kNoWindow) {
      w.statusHeight = platform::StatusBarHeight(w.statusBar);
      // The rectangle is left, top, right, bottom: in an 800 by 600 client area a bar 20 high gets
      // {0, 580, 800, 600}. statusHeight is set before the layout runs.
      platform::MoveWindowTo(w.statusBar, {0, m.size.height - w.statusHeight, m.size.width, m.size.height});
    }
    LayoutDistributionWindow();
  }
  services::SaveWindowPlacement(kDistributionPlacementRecord, m.window);
}

void OnPaintDistribution(const Message& m) {
  platform::PaintInfo info;
  {
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintDistributionHeader(canvas);
  }
  platform::EndPaint(m.window, info);
}

std::intptr_t OnControlColourDistribution(const Message& m) {
  const DistributionWindowState& w = DistributionWindow();
  // Other controls, and the move label while no pair is being moved, keep their default colours.
  if (m.controlColour == nullptr || m.controlColour->controlId != kMoveStatic || w.moveSource < 0) return platform::DefaultProcedure(m);
  // With kMoveAllBit set the label is black on red, otherwise white on blue.
  const bool all = services::pref::AnyBit(kPrefMoveBits, kMoveAllBit);
  m.controlColour->text = all ? 0 : kWhite;
  m.controlColour->background = all ? kRed : kMainBlue;
  return 1;
}

// A right click on a grid row makes it the selected row and puts the cursor
// on the cell clicked, as a left click would, before the menu shows.
void SelectClickedCell(const Message& m) {
  const int grid = GridIndexOfId(platform::WindowId(m.control));
  // A click on a control that is not a grid moves nothing, and a menu asked for by keyboard keeps
  // the cursor where it is.
  if (grid < 0 || m.fromKeyboard) return;
  DistributionWindowState& w = DistributionWindow();
  const platform::WindowHandle list = w.grids[grid];
  const platform::Point at = platform::ToClient(list, m.point);
  const int row = platform::ListItemFromPoint(list, at);
  // Below 0 the point is on no row, and the selection stays.
  if (row < 0) return;
  platform::GiveFocus(list);
  platform::SetListCurrent(list, row);
  PutCursorColumnAt(grid, at.x);
  platform::InvalidateWindow(list);
  // Comes last, once the row and the column of the cursor are both set.
  ShowCursorNotes();
}

// Shows either the menu or a tip. tipClick can already be set on entry; Ctrl sets it too, and it
// is cleared at the end so that it counts for one click.
void OnContextMenuDistribution(const Message& m) {
  DistributionWindowState& w = DistributionWindow();
  const bool menusOn = (services::pref::Int16(66) & 0x800) != 0;
  if (platform::IsKeyHeld(platform::key::kControl)) w.tipClick = true;
  if (!w.tipClick && menusOn && w.contextMenu != platform::kNoMenu) {
    if (m.control != platform::kNoWindow) SelectClickedCell(m);
    // Follows SelectClickedCell, so the items are enabled for the cell clicked and not for the
    // previous one.
    UpdateDistributionMenu(w.contextMenu);
    // A keyboard request has no pointer position; (-1, -1) stands for that and
    // DefaultPopupPosition supplies the place.
    const platform::Point at = ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point);
    platform::ShowPopupMenu(w.contextMenu, w.window, at);
  } else if (m.control != platform::kNoWindow && !m.fromKeyboard) {
    ShowClickTip(m.control, m.point);
  }
  w.tipClick = false;
}

void StopAutoScrollTimer() {
  DistributionWindowState& w = DistributionWindow();
  // The timer belongs to the window, so it is stopped while the handle is still valid; the
  // direction is cleared in either case.
  if (w.window != platform::kNoWindow) platform::StopTimer(w.window, kAutoScrollTimer);
  w.autoScrollDirection = 0;
}

// The placement is saved while the window still has one, and the main window is activated before
// this one goes, so that activation passes to it. Destroying the window brings the Destroy
// message, where the state is reset.
void OnCloseDistribution(const Message& m) {
  StopAutoScrollTimer();
  services::SaveWindowPlacement(kDistributionPlacementRecord, m.window);
  const WindowHandle main = services::ShellState().mainWindow;
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(m.window);
}

void OnDestroyDistribution(const Message& m) {
  DistributionWindowState& w = DistributionWindow();
  // A window that is not the current one must not wipe the current one's state.
  if (w.window != m.window) return;
  if (services::ShellState().workWindow == m.window) services::ForgetWorkWindow();
  model::SyncElementDisplayPositions();
  // Drops the handles, cursor and drag state together; with the window handle back at kNoWindow,
  // OpenDistributionWindow will create a new frame.
  w = DistributionWindowState();
  services::ShellState().currentCommandId = 0;
}

std::intptr_t OnSysCommandDistribution(const Message& m) {
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  // The main window is minimised instead; as owner of this one it takes it off the screen too.
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

void OnMeasureItemDistribution(const Message& m) {
  if (m.measureItem != nullptr) m.measureItem->height = ListRowHeight(m.measureItem->controlId);
}

// Handlers without a result of their own answer 0. Create and the cases that may fall back on
// default processing return what their handler gives.
std::intptr_t ProgHorRepartoWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateDistribution(m);
    case Msg::Size: OnSizeDistribution(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kDistributionPlacementRecord, m.window); return 0;
    case Msg::SetFocus: services::ShellState().helpContextId = kOpenDistributionCommand; return 0;
    case Msg::Paint: OnPaintDistribution(m); return 0;
    case Msg::Close: OnCloseDistribution(m); return 0;
    case Msg::Destroy: OnDestroyDistribution(m); return 0;
    case Msg::MeasureItem: OnMeasureItemDistribution(m); return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawDistributionItem(*m.drawItem);
      return 1;
    case Msg::ContextMenu: OnContextMenuDistribution(m); return 0;
    case Msg::Command: RunDistributionCommand(m); return 0;
    case Msg::SysCommand: return OnSysCommandDistribution(m);
    case Msg::Timer:
      if (m.timerId == kAutoScrollTimer) OnAutoScrollTimer();
      return 0;
    case Msg::HScroll: OnDistributionHScroll(m); return 0;
    case Msg::InitMenuPopup:
      // The flag marks the system menu, whose items are not the distribution's to update.
      if (!m.flag) UpdateDistributionMenu(m.menu);
      return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::ControlColour: return OnControlColourDistribution(m);
    case Msg::MouseMove:
      // A pair drag gets the mouse first; the other handler runs only when the drag did not take
      // the message. The button release below follows the same order.
      if (!OnPairDragMouseMove(m)) OnDistributionMouseMove(m);
      return 0;
    case Msg::LeftButtonUp:
      if (!OnPairDragButtonUp(m)) OnDistributionLeftButtonUp(m);
      return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Saved positions are relative to the work area's origin. With the origin at (10, 20), a window
// saved at (30, 40) and 600 by 400 gives {40, 60, 640, 460}.
platform::Rect PlacementRect() {
  const services::WindowPlacement p = services::ReadWindowPlacement(kDistributionPlacementRecord);
  // Without a usable saved size, position and size are left to the platform.
  if (p.width <= 0 || p.height <= 0) return {platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  const platform::Point o = services::ShellState().workAreaOrigin;
  return {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height};
}

void ShowNotesReport(int duplicates, const std::vector<int>& ordinals) {
  // While the distribution is being opened its own frame does not exist yet, so the report belongs
  // to the current work window or else to the main one.
  const WindowHandle owner = services::ShellState().workWindow != platform::kNoWindow ? services::ShellState().workWindow
                                                                                      : services::ShellState().mainWindow;
  ShowRemovedNotes(owner, duplicates, ordinals);
}

}  // namespace

// Puts the distribution table and its notes in order and readies the scratch. Opening runs it
// before the frame exists, because Create fills the lists from the result; its messages can
// therefore appear before the window does.
void PrepareDistributionData(model::DistributionScratch& scratch) {
  model::RecountDistributionPairs();
  const int badPairs = model::AlignPairDepartmentsWithTeachers();
  const int badNotes = model::RemoveNotesOfMissingElements();
  // Both repairs have already run by now, and their counts are added so that a single message
  // covers them.
  if (badPairs + badNotes > 0) services::ShowErrorById(kStrDataError);
  model::PrepareDistributionScratch(scratch);
  model::SortDistributionPairs();
  // The callback gets the ordinals of the notes concerned; the first argument tells the report
  // whether they were duplicates (1) or orphans (0).
  model::RemoveDuplicateNotes([](const std::vector<int>& ordinals) { ShowNotesReport(1, ordinals); });
  model::RemoveOrphanNotes([](const std::vector<int>& ordinals) { ShowNotesReport(0, ordinals); });
}

namespace {

WindowHandle CreateDistributionFrame() {
  services::ShellStateData& shell = services::ShellState();
  platform::WindowSpec spec;
  spec.className = kDistributionClass;
  spec.title = services::LoadResString(kStrTitle);
  // Clipping the children keeps the frame's own painting, such as the header, from drawing over
  // the lists.
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.parent = shell.mainWindow;
  spec.rect = PlacementRect();
  return platform::CreateAppWindow(spec);
}

}  // namespace

void PaintDistributionHeader(platform::Canvas& canvas) {
  const DistributionWindowState& w = DistributionWindow();
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  // Ends 4 pixels past the upper left bar's position and is one and a half lines high: with the
  // bar at 300 and lines of 16 it is {0, 0, 304, 24}.
  platform::Rect strip{0, 0, w.bars[kBarUpperLeft] + 4, CharHeight() * 3 / 2};
  canvas.DrawText(strip, services::LoadResString(kStrHeader), platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine);
}

// One object for the whole run, made at the first call. It is reset by assignment and never
// replaced, so references held by callers stay valid across a reset, though the values behind them
// change.
DistributionWindowState& DistributionWindow() {
  static DistributionWindowState state;
  return state;
}

// Kept apart from DistributionWindowState, so resetting that state leaves it unchanged.
int& HighlightedDepartment() {
  static int department = -1;
  return department;
}

// At least 1, like the height below, so that sizes built from it, such as 16 * CharWidth(), cannot
// come out as 0.
int CharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int CharHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
bool CombinedView() { return services::pref::AnyBit(kPrefCombinedBits, kCombinedViewBit); }
bool NoteBoxesHidden() { return services::pref::AnyBit(kPrefViewBits, kNoNotesBit); }
// Bits 6 and 7 of the byte, giving 0 to 3: 0x85 gives 2. The same byte holds kNoNotesBit.
int BackgroundTable() { return (services::pref::Byte(kPrefViewBits) >> 6) & 3; }

WindowHandle DistributionChild(int id) {
  const WindowHandle w = DistributionWindow().window;
  return w == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(w, id);
}

// The position in kGridIds, which also indexes grids, scrollBars and views; -1 for an id that is
// not a grid's, so callers test it before indexing.
int GridIndexOfId(int id) {
  const auto at = std::find(kGridIds.begin(), kGridIds.end(), id);
  return at == kGridIds.end() ? -1 : static_cast<int>(at - kGridIds.begin());
}

platform::WindowHandle DistributionWindowHandle() { return DistributionWindow().window; }

bool DistributionTableUsed() { return model::DistributionTableUsed(); }

// Answers 1 when the window is open, whether it already was or has just been made, and 0 when a
// class or the frame could not be created.
int OpenDistributionWindow() {
  DistributionWindowState& w = DistributionWindow();
  if (w.window != platform::kNoWindow) return 1;
  if (!RegisterDistributionClasses(ProgHorRepartoWndProc)) return 0;
  // The reset must come before the bars and the scratch are filled, since both are part of this
  // state.
  w = DistributionWindowState();
  // Four 16-bit values in a row, two bytes apart: bar 3 is read at kPrefBars + 6.
  for (int bar = 0; bar < 4; ++bar) w.bars[bar] = services::pref::Int16(kPrefBars + 2 * bar);
  ClampDistributionListSizes();
  PrepareDistributionData(w.scratch);
  const WindowHandle window = CreateDistributionFrame();
  if (window == platform::kNoWindow) {
    // Create may have stored handles before it failed; clearing them keeps the next opening from
    // taking the window to be open.
    w = DistributionWindowState();
    return 0;
  }
  services::ShellStateData& shell = services::ShellState();
  services::MakeWorkWindow(window, kDistributionWindowKind);
  shell.workMenu = platform::WindowMenu(window);
  shell.workAccelerators = platform::LoadAcceleratorResource(kDistributionClass);
  CheckDistributionViewItems();
  const services::WindowPlacement p = services::ReadWindowPlacement(kDistributionPlacementRecord);
  // A nonzero saved state opens the window maximised.
  platform::ShowWindowAs(window, p.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  // Laid out again once shown, when the client area has its final size.
  LayoutDistributionWindow();
  services::SetStatusBarText(w.statusBar, services::LoadResString(kStrFileName) + shell.currentFilePath);
  shell.helpContextId = kOpenDistributionCommand;
  shell.currentCommandId = kOpenDistributionCommand;
  ShowCursorNotes();
  UpdateMoveState();
  return 1;
}

void CloseDistributionWindow() {
  if (DistributionWindow().window == platform::kNoWindow) return;
  // Sent and not posted, so the Close handler has finished when this returns.
  platform::SendMsg(DistributionWindow().window, platform::CloseMessage());
}

void CloseDistributionFrame() { CloseDistributionWindow(); }

void ReopenDistributionWindow() {
  CloseDistributionWindow();
  // Reopens only if the close really went through. The new opening prepares the data and reads the
  // bar positions afresh.
  if (DistributionWindow().window == platform::kNoWindow) OpenDistributionWindow();
}

}  // namespace departments
