// What both windows of the timetable editor share: their children, the
// working timetable built at opening and freed at closing, the first kind
// and element, the unit list's items, the context menu and closing.
#include "views/editor_frame.h"

#include <algorithm>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/colour_schemes.h"
#include "ui/editor_requests.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "views/editor_layout.h"
#include "views/editor_menu_states.h"
#include "views/editor_options.h"
#include "views/editor_shared.h"
#include "views/editor_state.h"
#include "views/editor_tips.h"
#include "views/unit_move.h"
#include "views/views.h"

namespace views {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr const char* kContextMenuName = "MenuContextoVerEditar";
constexpr int kScratchSize = 64;
constexpr int kGroupsAtEndBit = 0x01;
constexpr int kStrEditorTitle = 546;  // "Ver/Editar horario"

// A kind without elements gives 0 rather than -1, which keeps the upper bound of the clamps below
// from falling under their lower bound.
int LastElementOfKind(int kind) { return std::max(0, model::ElementCountOfKind(kind) - 1); }

void ClampEditorListPositions() {
  for (int kind = 0; kind < 4; ++kind) SetListPosition(kind, std::clamp(ListPosition(kind), 0, LastElementOfKind(kind)));
}

void ClampSearchElements() {
  EditorState& e = Editor();
  for (int kind = 0; kind < 4; ++kind) {
    int& element = e.searchResultElement[static_cast<std::size_t>(kind)];
    element = std::clamp(element, 0, LastElementOfKind(kind));
  }
}

}  // namespace

// The position is a place in the kind's order, not an element number; OrderPositionOf and
// ElementAtOrderPosition convert between the two. It lives in the model header as a 32-bit integer
// per kind, so kind 2 is read 8 bytes past the offset. The kind is not checked here.
int ListPosition(int kind) { return services::ReadI32(model::Model().header.data() + model::kCursorsOffset + 4 * kind); }

void SetListPosition(int kind, int position) {
  services::WriteI32(model::Model().header.data() + model::kCursorsOffset + 4 * kind, position);
}

// The position is stored even when the list control does not exist. The list controls have
// consecutive ids in the order of the kinds.
void ShowElementInList(int kind, int element) {
  const int position = model::OrderPositionOf(kind, element);
  SetListPosition(kind, position);
  const WindowHandle list = EditorChild(kFirstListControl + kind);
  if (list != platform::kNoWindow) platform::SetListCurrent(list, position);
}

// The child starts as a one-pixel square, so it needs a real rectangle before it can show anything
// useful.
WindowHandle MakeEditorChild(WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

WindowHandle MakeEditorControl(WindowHandle parent, platform::ControlKind kind, const char* className, int id, std::uint32_t style) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.style = style;
  return platform::CreateControl(parent, t, {});
}

void MakeEditorUnitChildren(WindowHandle w) {
  constexpr std::uint32_t kVisibleBorder = platform::kStyleVisible | platform::kStyleBorder;
  MakeEditorChild(w, "ProgUniVerEdi", kUnitPane, kVisibleBorder | platform::kStyleVScroll);
  // Shown only during a move.
  MakeEditorChild(w, "ProgUnisVerEdi", kMovePreviewPane, platform::kStyleBorder);
  // Created without the visible style, so it starts hidden. As an owner-drawn list that keeps its
  // strings, it depends on the parent passing its measure and draw messages to MeasureUnitListItem
  // and DrawUnitListItem.
  MakeEditorControl(w, platform::ControlKind::ListBox, "LISTBOX", kUnitList,
                    platform::kStyleChild | platform::kStyleBorder | platform::kStyleVScroll | platform::kListNotify |
                        platform::kListOwnerDrawFixed | platform::kListHasStrings);
  // "Quedan:" and the counts under it, in the bold font.
  const WindowHandle remaining = MakeEditorControl(w, platform::ControlKind::Button, "BUTTON", kRemainingButton,
                                                   platform::kStyleChild | platform::kStyleVisible | platform::kButtonMultiLine);
  platform::SetControlFont(remaining, services::ShellState().fonts.boldFont);
}

// Has to run while the frame is being created: CreateEditorFrame copies the bar's handle to the
// shell as soon as the window exists. The menu loaded here is the one OnEditorContextMenu opens.
void MakeEditorStatusBar(WindowHandle w) {
  EditorState& e = Editor();
  e.statusBar = platform::CreateStatusBar(w, kEditorStatusBar);
  e.statusBarHeight = platform::StatusBarHeight(e.statusBar);
  services::ShellState().workContextMenu = platform::LoadMenuResource(kContextMenuName);
}

// A class that is already registered counts as success, so this can be called at each opening.
// Without the double-click flag its windows would receive a second press as a plain button press.
bool RegisterGridWindowClass(const char* name, platform::WindowProcedure procedure) {
  if (platform::WindowClassRegistered(name)) return true;
  platform::WindowClass c;
  c.name = name;
  c.procedure = procedure;
  c.doubleClicks = true;
  return platform::RegisterWindowClass(c);
}

// Returns false for a minimised frame, which has no useful size to lay out. Otherwise the bar
// takes the full width at the bottom: with a height of 600 and a bar of 20, its top is at 580. The
// height is read again after the move in case the bar has changed it.
bool PlaceEditorStatusBar(const Message& m) {
  EditorState& e = Editor();
  if (m.sizeKind == platform::SizeKind::Minimised) return false;
  if (e.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(e.statusBar, {0, m.size.height - e.statusBarHeight, m.size.width, m.size.height});
    e.statusBarHeight = platform::StatusBarHeight(e.statusBar);
  }
  return true;
}

// On false the block elements are already stripped and the editor is marked open;
// ReleaseEditorTables takes both back.
bool PrepareEditorTables() {
  EditorState& e = Editor();
  model::StripRepeatedBlockElements(1);
  e.open = true;
  model::SetEditorFlag();
  if (model::BuildPlacementTables(2, 0x81) != 0) return false;
  e.scratch.assign(kScratchSize, 0);
  ClampSearchElements();
  e.painting = false;
  ui::SelectColourTable(CellColourMode() & kColourModeTable);
  model::NumberUnitClusters();
  // The groups-at-end bit stays off while the editor is open. The byte is kept whole so that
  // CloseEditorFrame can write it back: 0x05 becomes 0x04 here and 0x05 again at closing.
  e.savedPreferenceByte = services::pref::Byte(kPrefGroupsAtEnd);
  services::pref::SetByte(kPrefGroupsAtEnd, static_cast<std::uint8_t>(e.savedPreferenceByte & ~kGroupsAtEndBit));
  e.unitsThatJumped = -1;
  generator::SaveTimetableSnapshot(kStepSnapshot);
  return true;
}

// Counterpart of PrepareEditorTables, called from ForgetEditorFrame. The preference byte is not
// restored here but in CloseEditorFrame.
void ReleaseEditorTables() {
  EditorState& e = Editor();
  e.open = false;
  // The units get back what the opening stripped while their index, which
  // freeing the working tables drops, still finds them.
  model::RestoreBlockElements(1);
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  ui::DeleteCurrentBrush();
  e.possibilityColours.clear();
  e.scratch.clear();
}

// A unit of 0 means that none is waiting, so ChooseKindAndElement goes by the active column and
// the remembered element. The element is not checked here; that function ignores it when it is out
// of range.
void SetEditorOpening(int kind, int element) {
  EditorState& e = Editor();
  e.unitToShow = 0;
  e.activeColumn = kColumnOfKind[static_cast<std::size_t>(kind & 3)];
  e.rememberedKind = kind & 3;
  e.rememberedElement = element;
}

void SetEditorOpeningCell(int day, int period) {
  std::uint8_t* header = model::Model().header.data();
  const int periods = model::PeriodsPerDay();
  // Shows all periods in their natural order, 0 to 5 for a day of six, so that a row number equals
  // its period number. The cursor row set below relies on this.
  for (int p = 0; p < periods; ++p) services::WriteI32(header + model::kShownPeriodsOffset + 4 * p, p);
  services::WriteI32(header + model::kShownPeriodCountOffset, periods);
  // The view takes its cell from the first day and row and the cursor in them.
  EditorState& e = Editor();
  // The inner maximum keeps the clamp's range valid when there are no days; the cursor then rests
  // on 0.
  e.cursorDay = std::clamp(day, 0, std::max(model::DayCount() - 1, 0));
  e.cursorPeriod = std::clamp(period, 0, std::max(periods - 1, 0));
  e.firstDay = 0;
  e.cursorColumn = e.cursorDay;
  e.firstRow = 0;
  e.cursorRow = e.cursorPeriod;
}

// Only stores the request: ChooseKindAndElement uses up the kind, and ShowEditorFrame later goes
// to the unit. A negative number is accepted and stands for the unit of its absolute value.
void SetEditorUnitToShow(int unit, int kind) {
  EditorState& e = Editor();
  e.unitToShow = unit;
  e.requestedKind = kind;
}

int EditorLastUnit() { return Editor().lastCursorUnit; }

void SetEditorLastUnit(int unit) { Editor().lastCursorUnit = unit; }

// Callers of these requests reach the editor through the function table in ui, without calling
// views directly.
void RegisterEditorRequests() {
  ui::EditorRequests& requests = ui::TimetableEditorRequests();
  requests.openOn = SetEditorOpening;
  requests.openOnCell = SetEditorOpeningCell;
  requests.goToUnit = SetEditorUnitToShow;
  requests.lastUnit = EditorLastUnit;
  requests.setLastUnit = SetEditorLastUnit;
}

void ChooseKindAndElement() {
  EditorState& e = Editor();
  // A negative request counts as waiting without a validity check; a positive one must name a
  // valid unit.
  const bool unitWaiting = e.unitToShow < 0 || model::IsValidUnit(e.unitToShow) != 0;
  if (unitWaiting) {
    // A requested kind outside 0 to 3 falls back to teachers. The request is then reset to -1 so
    // that it serves one opening only.
    e.currentKind = e.requestedKind >= 0 && e.requestedKind <= 3 ? e.requestedKind : model::kTeachers;
    e.activeColumn = kColumnOfKind[static_cast<std::size_t>(e.currentKind)];
    e.requestedKind = -1;
  } else {
    e.unitToShow = 0;
    e.currentKind = kKindOfColumn[static_cast<std::size_t>(e.activeColumn & 3)];
    // The remembered element is used only if it belongs to the chosen kind and still exists, as
    // the number of elements may have shrunk since. Otherwise the list keeps its stored position.
    if (e.currentKind == e.rememberedKind && e.rememberedElement >= 0 &&
        e.rememberedElement < model::ElementCountOfKind(e.currentKind)) {
      SetListPosition(e.currentKind, model::OrderPositionOf(e.currentKind, e.rememberedElement));
    }
  }
  e.secondKind = -1;
  // Must come before the lookup below, since a stored position can lie past the end of its kind. A
  // kind without elements gives element 0.
  ClampEditorListPositions();
  e.currentElement = model::ElementCountOfKind(e.currentKind) > 0 ? model::ElementAtOrderPosition(e.currentKind, ListPosition(e.currentKind)) : 0;
}

WindowHandle CreateEditorFrame(const char* className, int placementRecord, std::uint32_t style, int windowKind) {
  services::ShellStateData& shell = services::ShellState();
  EditorState& e = Editor();
  const services::WindowPlacement place = services::ReadWindowPlacement(placementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = className;
  spec.title = platform::LoadResString(kStrEditorTitle);
  spec.style = style;
  // The saved place is relative to the work area. With the origin at (0, 40), a place of (10, 5)
  // sized 300 by 200 becomes the rectangle 10, 45, 310, 245. A width of 0 or less leaves the place
  // to the system.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle frame = platform::CreateAppWindow(spec);
  if (frame == platform::kNoWindow) {
    e.frame = platform::kNoWindow;
    return frame;
  }
  services::MakeWorkWindow(frame, windowKind);
  // Valid only after the window is created, because the bar is made during that call.
  shell.workStatusBar = e.statusBar;
  e.cursorUnit = 0;
  e.moveMode = 0;
  e.unitList = 0;
  return frame;
}

void ShowEditorFrame(WindowHandle frame, int placementRecord, const char* acceleratorName, int command) {
  services::ShellStateData& shell = services::ShellState();
  shell.workAccelerators = platform::LoadAcceleratorResource(acceleratorName);
  UpdateEditorMenuStates();
  UpdateEditorCheckMarks();
  SelectEditorElement();
  services::ResetWorkStatusHelp();
  const services::WindowPlacement place = services::ReadWindowPlacement(placementRecord);
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  shell.currentCommandId = command;
  EditorState& e = Editor();
  // Going to the unit comes last, once the element is selected and the frame is shown. A request
  // of -12 goes to unit 12, while 0 leaves the view on the selected element.
  if (e.unitToShow < 0) {
    GoToUnit(-e.unitToShow);
  } else if (e.unitToShow != 0 && model::IsValidUnit(e.unitToShow) != 0) {
    GoToUnit(e.unitToShow);
  }
}

void DrawUnitListItem(const Message& m) {
  if (m.drawItem != nullptr) ui::DrawTextListItem(*m.drawItem, 0, ui::kColourBySelection, ui::kViewDialogs);
}

void MeasureUnitListItem(const Message& m) {
  if (m.measureItem != nullptr) m.measureItem->height = services::ShellState().fonts.boldLineHeight;
}

// Leaves a tip that is already showing alone. The suppress flag passed on here is the one
// OnEditorContextMenu tests and clears.
void OnEditorRightButtonDown(const Message& m) {
  if (!ui::HoverTipShown().empty()) return;
  if (!ui::RightClickShowsTip(m, ContextMenuOffered(), Editor().suppressContextMenu)) return;
  ShowAreaTip(m.window, kAreaPlain, -1, m.point, false, kTipNow);
}

void OnEditorContextMenu(const Message& m) {
  EditorState& e = Editor();
  const platform::MenuHandle context = platform::SubMenu(services::ShellState().workContextMenu, 0);
  if (!e.suppressContextMenu && ContextMenuOffered() && e.moveMode == 0 && context != platform::kNoMenu) {
    UpdateEditorContextMenu(context);
    platform::Point at = m.point;
    if (m.fromKeyboard) {
      const platform::Rect r = platform::WindowRect(e.frame);
      // A request from the keyboard has no pointer position, so the menu opens a third of the way
      // in from the top left corner: edges at 100 and 700 give (700 + 200) / 3 = 300.
      at = {(r.right + 2 * r.left) / 3, (r.bottom + 2 * r.top) / 3};
    }
    platform::ShowPopupMenu(context, e.frame, at);
  }
  // Cleared whether or not a menu was shown, so a suppression lasts for one request only.
  e.suppressContextMenu = false;
}

// Minimising the editor minimises the main window instead; the other system commands keep their
// default handling.
std::intptr_t OnEditorSysCommand(const Message& m) {
  if (m.sysCommand == platform::SysCommandCode::Minimise) {
    platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
    return 0;
  }
  return platform::DefaultProcedure(m);
}

// The placement is saved first because reading it needs the live window. The single-element data
// window is closed, and the main window activated, before the frame is destroyed.
void CloseEditorFrame(int placementRecord) {
  EditorState& e = Editor();
  services::ShellStateData& shell = services::ShellState();
  services::SaveWindowPlacement(placementRecord, e.frame);
  services::pref::SetByte(kPrefGroupsAtEnd, e.savedPreferenceByte);
  e.closing = true;
  if (shell.singleElementDataWindow != platform::kNoWindow) {
    Message c;
    c.id = platform::Msg::Close;
    platform::SendMsg(shell.singleElementDataWindow, c);
  }
  platform::ActivateWindow(shell.mainWindow);
  platform::DestroyAppWindow(e.frame);
}

void ForgetEditorFrame() {
  EditorState& e = Editor();
  EditorHoverState& hover = EditorHover();
  // The timer belongs to the frame, so it has to be stopped before the handle is cleared at the
  // end.
  if (hover.timerId != 0) platform::StopTimer(e.frame, hover.timerId);
  hover.timerId = 0;
  services::ForgetWorkWindow();
  e.floatingCell = platform::kNoWindow;
  ReleaseEditorTables();
  e.closing = false;
  e.hasGridLinePen = false;
  // ChooseKindAndElement returns to this element at the next opening if the active column is still
  // of the same kind.
  e.rememberedElement = e.currentElement;
  e.rememberedKind = e.currentKind;
  services::ShellState().currentCommandId = 0;
  e.frame = platform::kNoWindow;
  e.statusBar = platform::kNoWindow;
}

// Goes through the frame's window procedure because CloseEditorFrame needs a placement record,
// which is not known here.
void SendEditorClose() {
  Message c;
  c.id = platform::Msg::Close;
  platform::SendMsg(Editor().frame, c);
}

}  // namespace views
