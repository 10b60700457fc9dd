// The data window ProgHorDat: opening, its messages apart from the menu
// commands, closing, the current element and the status help.
#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/element_exports.h"
#include "data/data_window.h"
#include "data/sort_order.h"
#include "model/model.h"
#include "model/records/data_flags.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/colour_schemes.h"
#include "ui/drag_caption.h"
#include "ui/element_list.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "ui/work_window_kinds.h"

namespace data {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the data window through its whole life, for one element kind at a time. Opening counts the
// totals, resets the single shared state, creates the frame and then fills it; the window
// procedure hands messages to small handlers, and destruction frees the buffers and clears the
// handles. The list cursor kept in the model's header decides what is shown: SetCurrentElement
// writes it, and RefreshDataWindow reads it back to derive the current element, the counter, the
// totals and the fields. Because the state is shared, the kind must be set in it before the
// helpers that go by it are called.
constexpr int kStrTotalsFromBlocks = 4350;   // "Se están viendo TU tomadas de Bloques"
// Indexed by kind; ShowCommandHelpText adds the field cursor, so kind 1 with the cursor on field 3
// asks for help 7193.
constexpr int kFieldHelpBases[4] = {7150, 7190, 7220, 7240};
constexpr int kContextMenuName = 0;
constexpr const char* kContextMenu = "MenuContextoDatos";
// In totalsSource the bit of a kind says that its totals come from blocks, and the bit four places
// higher that the user has been told: for kind 2 these are 4 and 64.
constexpr int kNoticeShownShift = 4;
// Menu items checked at opening.
constexpr int kCmdShowTimetable = 1239;
constexpr int kCmdNames = 1434;
constexpr int kCmdTotalsFromBlocks = 1536;
constexpr int kCmdNoResort = 1827;
constexpr int kCmdStripes = 1177;
// The first of five consecutive ids, 1221 to 1225, for directions 0 to 4; CheckDataWindowModeItems
// relies on their being contiguous.
constexpr int kCmdFirstDirection = 1221;
constexpr int kCmdDragMode = 1226;
constexpr int kCmdPatternMode = 1227;
constexpr int kCmdSkipConfirmation = 1209;
constexpr int kCmdPickFieldEditor = 2451;
constexpr int kCmdOpenFieldEditor = 902;
constexpr int kCmdInitialConditionOfLabel = 1271;
// Two consecutive ids stand for saved orders 0 and 1; OnMenuSelect gets the slot by subtracting
// this one.
constexpr int kCmdFirstSavedOrder = 2623;
// Submenus whose help counts no depth.
constexpr int kFlatSubmenuFirsts[] = {1878, 1184};
constexpr int kSubjectsFlatSubmenuFirst = 5974;
// Keeps the low twelve bits of a highlighted item's id: ids up to 4095 pass unchanged.
constexpr int kSizeBitsMask = 0x0FFF;

// Acts on whatever menu the shell state holds as the work menu at the time of the call, not on a
// menu looked up from the window.
void CheckItem(int id, bool on) {
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(id), on);
}

// The editing context of the kind's data window: kind + 1.
int EditingContextOf(int kind) { return kind + 1; }

// The kind is marked in the model before the buffer is requested. If the buffer can't be had, the
// function returns without filling it and tells the caller nothing, so opening continues.
// FreeWindowBuffers undoes both steps.
void AllocateTotals(int kind) {
  model::SetDataWindowKind(kind, true);
  if (!model::AllocateTotalsBuffer()) return;
  if (model::AreUnitTotalsFromUnits()) {
    model::FillTotalsFromUnits();
  } else {
    model::BuildElementTotals();
  }
}

// The data changed under the open window (a file read or imported, a link
// repaired): its totals are counted again and the list, the fields and the
// totals line drawn again.
void FollowChangedData() {
  const DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  AllocateTotals(w.kind);
  RefreshDataWindow(true);
  // RefreshDataWindow invalidates at most the list pane by itself; the labels and the totals line
  // are drawn by the window's own painting, which needs this call.
  platform::InvalidateWindow(w.window, true);
}

// The totals line splits the classes by period kind while the period flag
// is set: the open window draws it again when the flag turns.
void FollowPeriodFlag(bool on) {
  DataWindowState& w = DataWindow();
  // The flag is kept even while no window is open; ResetWindowState reads it afresh from the day
  // tables at the next opening.
  if (w.periodFlag == on) return;
  w.periodFlag = on;
  if (w.window != platform::kNoWindow) platform::InvalidateWindow(w.window, true);
}

// Speaks only when there are units, the kind's totals come from blocks and the notice bit is still
// clear. For kind 3 it tests bit 8 and afterwards sets bit 128.
void ShowTotalsNoticeOnce(int kind) {
  int& source = model::Fields().totalsSource;
  if (model::UnitCount() <= 0 || (source & (1 << kind)) == 0 || (source & (1 << (kind + kNoticeShownShift))) != 0) return;
  services::ShowNoticeById(kStrTotalsFromBlocks);
  // The mark lives in the model's fields, not in the window state, because that state is reset at
  // each opening and the notice would then come back every time.
  source |= 1 << (kind + kNoticeShownShift);
}

// Puts the whole state back to its defaults, saving only what must outlive an opening. The kind is
// stored before the helpers run, since ElementCount and ListShowsNames take it from this state.
void ResetWindowState(int kind) {
  DataWindowState& w = DataWindow();
  // A request is stored before the window opens, so wiping it here would lose it before
  // ServePendingFieldRequest can act on it.
  const std::int32_t pending = w.pendingFieldRequest;
  const int inputFlags = w.inputFlags;
  w = DataWindowState();
  w.pendingFieldRequest = pending;
  w.inputFlags = inputFlags;
  w.kind = kind;
  w.recordedCount = model::ElementCountOfKind(kind);
  w.periodFlag = model::DayTables().periodFlag != 0;
  // The colour table number sits in bits 4 to 6 of the kind's preference byte: 0x35 selects table
  // 3.
  ui::SelectColourTable((services::pref::Byte(kColourPreference + kind) >> 4) & 7);
  InitDataWindowGeometry();
  RecomputeMarksInUse(kind);
  InitListPane();
  ClampListCursor();
}

void TakeShowTimetableFlag(int kind) {
  const auto bit = static_cast<std::uint8_t>(1u << kind);
  // Without units the preference itself is switched off, not just the window's copy. ToggleBits
  // can only clear here, because the bit has just been found set.
  if (model::UnitCount() <= 0 && services::pref::AnyBit(kShowTimetablePreference, bit)) {
    services::pref::ToggleBits(kShowTimetablePreference, bit);
  }
  DataWindow().showTimetable = services::pref::AnyBit(kShowTimetablePreference, bit);
}

WindowHandle CreateDataWindow(int kind, const services::WindowPlacement& p) {
  // One menu and accelerator table per kind, named after the class.
  const std::string resources = std::string(kDataWindowClass) + model::kKindLetters[kind];
  return services::CreateWorkFrame(kDataWindowClass, services::LoadResString(kStrKindNames + kind), p,
                                   resources.c_str());
}

// A request of another window for an element and a field of this kind.
void ServePendingFieldRequest(int kind) {
  DataWindowState& w = DataWindow();
  // A request packs the kind in bits 0-1, the mode in bits 2-3, the field code in bits 8-15 and
  // the element from bit 16 up; a negative value means none. 0x00051206 asks for kind 2, mode 1,
  // field 18, element 5.
  const std::int32_t request = w.pendingFieldRequest;
  if (request < 0) return;
  // A request for another kind is dropped, not kept for a later window.
  if ((request & 3) != kind) {
    w.pendingFieldRequest = -1;
    return;
  }
  const int count = model::ElementCountOfKind(kind);
  // The upper bound is held at 0 for an empty kind because std::clamp needs its low limit not
  // above its high one; the next line then turns the result into -1, no element.
  w.currentElement = std::clamp(static_cast<int>(static_cast<std::uint32_t>(request) >> 16), 0, std::max(count - 1, 0));
  if (count == 0) w.currentElement = -1;
  if (!SetFieldCursorByCode((request >> 8) & 0xFF)) return;
  const int mode = (request >> 2) & 3;
  // Posted, not sent: the command must wait until OpenDataWindow has set the current element and
  // shown the window.
  platform::PostMsg(w.window, platform::CommandMessage(mode != 0 ? kCmdPickFieldEditor : kCmdOpenFieldEditor));
  // With any other mode the request stays in the state, where it can still be read when the posted
  // command is handled.
  if (mode == 0) w.pendingFieldRequest = -1;
}

void CheckOpeningItems(int kind) {
  CheckItem(kCmdShowTimetable, DataWindow().showTimetable);
  CheckItem(kCmdNames, ListShowsNames());
  CheckItem(kCmdTotalsFromBlocks, (model::Fields().totalsSource & (1 << kind)) != 0);
  CheckItem(kCmdNoResort, (SortFlags(kind) & kNoResortBit) != 0);
  if (kind == model::kTeachers) CheckItem(kCmdStripes, (services::pref::Byte(kStripesPreference) & 2) != 0);
}

// The counterpart of AllocateTotals, used both when the window is destroyed and when it could not
// be created. It reads the kind from the state, so it must run before the state is reset for
// another kind.
void FreeWindowBuffers() {
  model::FreeTotalsBuffer();
  model::SetDataWindowKind(DataWindow().kind, false);
  DataWindow().openKind = -1;
}

// ---- Messages.

std::intptr_t OnCreate(const Message& m) {
  DataWindowState& w = DataWindow();
  // The handle is stored here because creation has not yet returned to OpenDataWindow, while the
  // steps below and messages arriving meanwhile already go by it.
  w.window = m.window;
  CreateDataWindowControls(m.window);
  UpdateCodeButton();
  w.statusBar = platform::CreateStatusBar(m.window, kStatusBarId);
  services::ShellState().workStatusBar = w.statusBar;
  services::ResetWorkStatusHelp();
  const platform::MenuHandle context = platform::LoadMenuResource(kContextMenu);
  services::ShellState().workContextMenu = context;
  // The window pops up a submenu of the loaded resource; the resource's own handle stays in the
  // shell state.
  w.contextMenu = platform::SubMenu(context, kContextMenuName);
  UpdateDataContextMenu();
  return 0;
}

void OnPaint(const Message& m) {
  if (!platform::HasUpdateArea(m.window)) return;
  platform::PaintInfo info;
  {
    // The inner block ends the canvas's life before EndPaint gives the drawing surface back.
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    if (info.area.Width() > 0 && info.area.Height() > 0) {
      PaintFieldLabels(canvas);
      DrawTitleStrip(canvas);
      DrawElementUse(&canvas, DataWindow().currentElement);
    }
  }
  platform::EndPaint(m.window, info);
}

// Runs on moving, sizing and closing, so the kind's record follows the window. This is why
// OpenDataWindow reads the record before it creates the window.
void SavePlacement() {
  DataWindowState& w = DataWindow();
  if (w.window != platform::kNoWindow) services::SaveWindowPlacement(PlacementRecord(w.kind), w.window);
}

void OnSize(const Message& m) {
  DataWindowState& w = DataWindow();
  if (m.sizeKind != platform::SizeKind::Minimised) {
    // A size message can come before the status bar exists; the layout then counts no height for
    // it.
    w.statusBarHeight = w.statusBar != platform::kNoWindow ? platform::StatusBarHeight(w.statusBar) : 0;
    LayoutDataWindow(m.window, m.size);
  }
  SavePlacement();
}

// The frame does not keep the focus: it passes it to the list pane when there is one, then points
// the shell's help at the kind's own command.
void OnSetFocus() {
  auto& shell = services::ShellState();
  if (ListPaneHandle() != platform::kNoWindow) platform::GiveFocus(ListPaneHandle());
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.helpContextId = kFirstDataCommand + DataWindow().kind;
}

// One preference bit per kind: kind 2 is offered the menu when the bit of value 4 is set.
bool ContextMenuOffered(int kind) {
  return (services::pref::Int16(kContextMenuPreference) & (1 << kind)) != 0;
}

void OnContextMenu(const Message& m) {
  DataWindowState& w = DataWindow();
  if (!w.suppressContextMenu && ContextMenuOffered(w.kind) && w.contextMenu != platform::kNoMenu) {
    // A menu asked for by keyboard has no mouse point; (-1, -1) stands for that and leaves the
    // place to DefaultPopupPosition.
    const platform::Point at = ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point);
    UpdateDataContextMenu();
    platform::ShowPopupMenu(w.contextMenu, w.window, at);
  }
  // Suppression holds for one context menu message only, whether or not a menu was shown.
  w.suppressContextMenu = false;
}

// The status bar names the saved order under the menu's highlight.
void ShowSavedOrderText(int slot) {
  DataWindowState& w = DataWindow();
  SavedSortOrder order{};
  // A slot that can't be read leaves the status bar as it was.
  if (!ReadSavedSortOrder(w.kind, slot, order)) return;
  services::SetStatusBarText(w.statusBar, FormatSortOrderText(w.kind, order, model::kMaxSortKeys, slot));
  // The text shown belongs to no help id. Resetting the last id makes the next ShowCommandHelpText
  // write again, even for the id shown just before.
  w.lastHelpId = 0xFFFF;
}

void OnMenuSelect(const Message& m) {
  // Once the menu is gone, the help of the cursor's field comes back.
  if (m.menuFlags == platform::menuflag::kClosed || (m.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    ShowCommandHelpText(0);
    return;
  }
  if ((m.menuFlags & platform::menuflag::kPopup) != 0) {
    // For a popup the message carries a position, not a command id, so its help is found through
    // its first command: the help id is that command's id less its depth. A first command 1500 at
    // depth 2 gives 1498, while the flat submenu starting at 1878 gives 1878 itself.
    const services::PopupFirstCommand first = services::FirstCommandOfPopup(platform::SubMenu(m.menu, m.menuItem));
    if (!first.found) return;
    int depth = first.depth;
    const bool flat = std::find(std::begin(kFlatSubmenuFirsts), std::end(kFlatSubmenuFirsts), first.id) !=
                          std::end(kFlatSubmenuFirsts) ||
                      (DataWindow().kind == model::kSubjects && first.id == kSubjectsFlatSubmenuFirst);
    if (flat) depth = 0;
    if (first.id - depth > 0) ShowCommandHelpText(first.id - depth);
    return;
  }
  const int id = m.menuItem & kSizeBitsMask;
  if (id == kCmdFirstSavedOrder || id == kCmdFirstSavedOrder + 1) {
    ShowSavedOrderText(id - kCmdFirstSavedOrder);
    return;
  }
  ShowCommandHelpText(id);
}

void OnTimer(const Message& m) {
  if (m.timerId == kMoveTimerId) {
    PaintDataWindowTitle();
  } else if (m.timerId == ui::kHoverTimerId) {
    HoverTimerTick();
  }
}

// An Alt+click on a field's label edits the initial condition of that
// field, once the kind has an element that can be edited.
void EditInitialConditionAtLabel(platform::Point point) {
  DataWindowState& w = DataWindow();
  // Elements numbered below firstMovable can't be edited: with firstMovable 1 and a single element
  // there is nothing to do.
  if (ElementCount() <= w.firstMovable) return;
  const int position = CaptionPositionAt(point);
  if (position < 0) return;
  // Stored before the command is posted, since the command itself carries no field position.
  w.clickedLabelField = position;
  platform::PostMsg(w.window, platform::CommandMessage(kCmdInitialConditionOfLabel));
}

void OnLeftButtonDown(const Message& m) {
  HideHoverInfo();
  // Ctrl on a caption opens the field editor and ends the click there, so the focus is not moved
  // to the list. Off any caption the click goes on as a plain one.
  if ((m.modifiers & platform::mod::kControl) != 0 && EditFieldAtCaption(m.point)) return;
  platform::GiveFocus(ListPaneHandle());
  if ((m.modifiers & platform::mod::kAlt) != 0) EditInitialConditionAtLabel(m.point);
}

void OnRightButtonDown(const Message& m) {
  DataWindowState& w = DataWindow();
  if (!ui::RightClickShowsTip(m, ContextMenuOffered(w.kind), w.suppressContextMenu)) return;
  HideHoverInfo();
  ShowHoverInfo(m.point, kHoverNow);
}

void OnMouseMove(const Message& m) {
  // Moving the mouse brings explanations only when the preference asks for them or the hover mode
  // is on.
  if (services::pref::Byte(kMouseCursorPreference) != 0 || ui::Hover().active) ShowHoverInfo(m.point, kHoverMove);
}

void CloseWindow(const Message& m) {
  DataWindowState& w = DataWindow();
  // The placement and the closing checks come first, while the window and its state are still
  // whole.
  SavePlacement();
  RunClosingChecks(w.kind);
  // With a selection present, the current element is made part of it. The mark is tested first
  // because ToggleSelectionAt would otherwise take an already selected element out.
  if (w.selectionCount != 0 && w.currentElement >= 0 && !HasSelectionMark(w.currentElement)) {
    ToggleSelectionAt(ListCursor(w.kind));
  }
  HideHoverInfo();
  ui::StopHoverTimer();
  platform::StopTimer(m.window, kMoveTimerId);
  const platform::WindowHandle main = services::ShellState().mainWindow;
  // The main window is activated before this one goes; otherwise Windows chooses the next active
  // window, which may belong to another program.
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(m.window);
}

// The window goes, closed or with the main window at the end of the run:
// it is no longer the work window and its buffers are freed.
void OnDestroy(const Message& m) {
  DataWindowState& w = DataWindow();
  // A message from a window that is not the recorded one must not clear the state of the one in
  // use.
  if (w.window != m.window) return;
  // The shell's entries are cleared only while they still name this window, so that a successor's
  // are left alone.
  if (services::ShellState().workWindow == m.window) services::ForgetWorkWindow();
  if (services::ShellState().editingContext == EditingContextOf(w.kind)) services::ShellState().editingContext = -1;
  FreeWindowBuffers();
  if (w.kind == model::kSubjects) model::UpdateDataFlags();
  // The other routines take these empty values as the sign that no window is open. The kind is
  // left in place, and ReopenDataWindow uses it.
  w.window = platform::kNoWindow;
  w.statusBar = platform::kNoWindow;
  w.contextMenu = platform::kNoMenu;
  w.moveTimerRunning = false;
}

}  // namespace

// The one state of the program, built at first use. ResetWindowState assigns into it rather than
// replacing it, so references obtained earlier stay valid.
DataWindowState& DataWindow() {
  static DataWindowState state;
  return state;
}

// The cursors are consecutive 32-bit values in the model's header: kind 2 is read 8 bytes after
// the first. A cursor is a display position, not an element number, and -1 means none. The mask
// wraps a kind outside 0 to 3 instead of rejecting it.
int ListCursor(int kind) { return services::ReadI32(Header() + model::kCursorsOffset + 4 * (kind & 3)); }

void SetListCursor(int kind, int position) {
  services::WriteI32(Header() + model::kCursorsOffset + 4 * (kind & 3), position);
}

int SortFlags(int kind) { return Header()[model::kHandOrderOffset + (kind & 3)]; }

// Replaces the whole byte: to change one flag, combine it with what SortFlags returns, or the
// kind's other flags are lost. Bits above the eighth are cut off.
void SetSortFlags(int kind, int flags) {
  Header()[model::kHandOrderOffset + (kind & 3)] = static_cast<std::uint8_t>(flags);
}

int ElementCount() { return model::ElementCountOfKind(DataWindow().kind); }

bool ListShowsNames() { return ui::ListShowsNames(DataWindow().kind); }

// Called at every opening, so it must bear repetition: classes already registered are skipped and
// the hooks are simply set again. The first class that fails ends it with false, before any hook
// is set.
bool RegisterDataWindowClasses() {
  struct ClassSpec {
    const char* name;
    platform::WindowProcedure procedure;
    bool doubleClicks;
  };
  const ClassSpec classes[] = {{kDataWindowClass, ProgHorDatWndProc, false},
                               {kListPaneClass, ProgHorDatLisWndProc, true},
                               {kGridPaneClass, ProgHorPreWndProc, true},
                               {ui::kSingleElementWindowClass, ProgHorDat1WndProc, false}};
  for (const ClassSpec& c : classes) {
    if (platform::WindowClassRegistered(c.name)) continue;
    platform::WindowClass wc;
    wc.name = c.name;
    wc.procedure = c.procedure;
    wc.doubleClicks = c.doubleClicks;
    if (!platform::RegisterWindowClass(wc)) return false;
  }
  if (!ui::RegisterDragCaptionClass()) return false;
  HostDragCaptionInList();
  HostElementEditors();
  RegisterElementExports();
  RegisterDataWindowNotifications();
  return true;
}

// Fills the hooks through which the model and the shared interface code reach this window without
// calling it by name.
void RegisterDataWindowNotifications() {
  model::Notifications().refreshDataWindows = FollowChangedData;
  model::Notifications().periodFlagChanged = FollowPeriodFlag;
  ui::Notifications().editSortKeys = [](WindowHandle owner, int kind) { return EditElementSortKeys(kind, owner) != 0; };
  // Answers only for an open single-element window; otherwise kind and element are left untouched.
  // With no current element both are written, but the result is still false.
  ui::Notifications().singleElementCurrent = [](int& kind, int& element) {
    const DataWindowState& w = DataWindow();
    if (!w.singleElementMode || services::ShellState().singleElementDataWindow == platform::kNoWindow) return false;
    kind = w.kind;
    element = w.currentElement;
    return element >= 0;
  };
}

// Uses the same name as the menu, the class name plus the kind's letter, and takes the kind from
// the state, which must therefore already be set for this opening.
void LoadDataWindowAccelerators() {
  const std::string name = std::string(kDataWindowClass) + model::kKindLetters[DataWindow().kind];
  services::ShellState().workAccelerators = platform::LoadAcceleratorResource(name);
}

void OpenDataWindow(int kind) {
  assert(kind >= 0 && kind < model::kElementKindCount);
  if (!RegisterDataWindowClasses()) return;
  AllocateTotals(kind);
  ShowTotalsNoticeOnce(kind);
  ResetWindowState(kind);
  DataWindowState& w = DataWindow();
  // Taken after the reset, which would wipe it, and cleared in the shell so that it serves this
  // opening only.
  w.returnCommand = std::exchange(services::ShellState().dataWindowReturnCommand, 0);
  // Opening alone sets the kind's bit: kinds 0 to 3 use bits 5 to 8, so kind 2 sets 128.
  model::Model().modifiedFlags |= 1 << (5 + kind);
  w.openKind = kind;
  // The order is rebuilt unless the kind's no-resort flag is set. It must stand before the cursor
  // is used, because the cursor is a position in that order.
  if ((SortFlags(kind) & kNoResortBit) == 0) model::BuildSortedElementOrder(kind);
  ClampListCursor();
  TakeShowTimetableFlag(kind);
  // The window's own moves rewrite its record: it is read before.
  const services::WindowPlacement placement = services::ReadWindowPlacement(PlacementRecord(kind));
  const WindowHandle window = CreateDataWindow(kind, placement);
  if (window == platform::kNoWindow) {
    // The totals were allocated before the window was tried, and no destroy handler will free them
    // if creation gave no window.
    FreeWindowBuffers();
    return;
  }
  services::MakeWorkWindow(window, kind + 1);  // 1 subjects ... 4 teachers
  // The element editors read whose window they run from.
  services::ShellState().editingContext = EditingContextOf(kind);
  // Set before the request is served, which may move the field cursor elsewhere.
  w.fieldCursor = 0;
  ServePendingFieldRequest(kind);
  // A request sets only the element number; this turns it into a list cursor, from which the
  // refresh reads the element back.
  SetCurrentElement(w.currentElement);
  services::ShowWorkFrameAtPlacement(window, placement);
  // Forces the field's help to be written, whatever id was last recorded while the window was
  // being created.
  w.lastHelpId = 0xFFFF;
  ShowCommandHelpText(0);
  CheckDataWindowModeItems();
  ui::ToggleHoverInfoMode(kind, false);
  CheckOpeningItems(kind);
  ShowSortOrder();
  RunOpeningChecks(kind);
  UpdateDataContextMenu();
}

WindowHandle DataWindowHandle() { return DataWindow().window; }

// The kind is copied first, and the close message is sent, not posted, so the old window is gone
// before the new one is made. With no window open it just opens the kind last used.
void ReopenDataWindow() {
  const int kind = DataWindow().kind;
  if (DataWindow().window != platform::kNoWindow) {
    Message close;
    close.id = Msg::Close;
    platform::SendMsg(DataWindow().window, close);
  }
  OpenDataWindow(kind);
}

// Only stores the request; it is served at the next opening, and a negative value withdraws it.
void SetPendingFieldRequest(std::int32_t request) { DataWindow().pendingFieldRequest = request; }

// Turns an element number into a list cursor and lets RefreshDataWindow derive the rest. Too high
// a number falls back to the last element: 12 among 10 elements becomes 9. While no window is open
// the refresh does nothing, so for a valid element only the cursor changes.
void SetCurrentElement(int element) {
  DataWindowState& w = DataWindow();
  if (element < 0) {
    w.currentElement = -1;
    SetListCursor(w.kind, -1);
  } else {
    const int count = ElementCount();
    if (count == 0) {
      SetListCursor(w.kind, -1);
    } else {
      SetListCursor(w.kind, model::OrderPositionOf(w.kind, std::clamp(element, 0, count - 1)));
    }
  }
  RefreshDataWindow(true);
}

// The totals lines answer the explanations by what the current element is:
// a group or room (area 8), a teacher (9), a subject or the no-room and
// no-teacher elements (10), and the second line with its class lengths
// (11, 12) but in the single-element window and for those two elements.
// Nothing answers while there are no blocks, units or distribution pairs.
void UpdateHeaderAreaFlags() {
  DataWindowState& w = DataWindow();
  for (int k = 8; k <= 12; ++k) w.regions[static_cast<std::size_t>(k)].active = false;
  if (model::BlockCount() == 0 && model::UnitCount() == 0 && !model::DistributionTableUsed()) return;
  const int kind = w.kind;
  const int current = w.currentElement;
  const bool roomsOrTeachers = kind == model::kRooms || kind == model::kTeachers;
  // With firstMovable 1, teacher 0 is not countable and gets area 10 alone, while teacher 3 gets
  // area 9 and, outside the single-element window, 11 and 12.
  const bool countable = current >= 0 && current >= w.firstMovable;
  w.regions[8].active = (kind == model::kGroups || kind == model::kRooms) && countable;
  w.regions[9].active = kind == model::kTeachers && current > 0;
  w.regions[10].active = kind == model::kSubjects || (roomsOrTeachers && current == 0);
  const bool lines = !w.singleElementMode && !(roomsOrTeachers && !countable);
  w.regions[11].active = lines;
  w.regions[12].active = lines;
}

void RefreshDataWindow(bool fields) {
  DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  int column = 0;
  int row = 0;
  ElementListState& list = ListPane();
  if (GetCursorCell(column, row)) {
    list.cursorColumn = column;
    list.cursorRow = row;
    platform::InvalidateWindow(ListPaneHandle(), false);
  } else {
    // The cursor lies outside the visible columns. The list goes back to its start if the column
    // fits there, else just far enough to make it the last visible one: column 6 with 4 visible
    // columns scrolls to 3.
    ScrollListTo(column < list.visibleColumns ? 0 : column - list.visibleColumns + 1);
    list.cursorColumn = column;
    list.cursorRow = row;
  }
  const int position = ListCursor(w.kind);
  // The current element is always taken from the cursor here, so a value written to currentElement
  // alone does not survive a refresh.
  w.currentElement = position < 0 ? -1 : model::ElementAtOrderPosition(w.kind, position);
  w.currentExtraRecord = w.currentElement < 0 ? -1 : model::ExtraRecordOfMultipleGroup(w.kind, w.currentElement);
  UpdateHeaderAreaFlags();
  ShowFreeCellCounts(w.currentElement < 0 ? nullptr
                                          : model::AvailabilityGrid(model::ElementRecordAt(w.kind, w.currentElement)));
  // Counted from 1 for the user: position 4 of 20 shows 5/20, and no cursor shows 0/20.
  const std::string counter = std::to_string(position + 1) + "/" + std::to_string(ElementCount());
  platform::SetWindowTitle(platform::ChildById(w.window, kCursorTextId), counter);
  DescribeElementUse(w.currentElement, 1);
  ShowSelectionCount();
  ShowElementSortText();
  if (fields) RefreshFieldControls(0);
}

void ShowCommandHelpText(int id) {
  DataWindowState& w = DataWindow();
  // Id 0 means the field under the cursor: kind 3 with field cursor 2 becomes 7242.
  if (id == 0) id = kFieldHelpBases[w.kind] + w.fieldCursor;
  if (id == w.lastHelpId) return;
  w.lastHelpId = id;
  // The data menus' own help first: "Mover..." and "Reordenar" share their
  // ids with other commands of the report windows.
  std::string text = platform::MenuHelpText(platform::WindowMenu(w.window), id);
  if (text.empty()) text = services::LoadResString(id);
  // An id without any text leaves the previous text standing, though it is already recorded as the
  // last one.
  if (!text.empty()) services::SetStatusBarText(w.statusBar, text);
}

// Add mode 1 ticks the drag item and 2 the pattern item; any other value ticks neither. Of the
// five directions, the one equal to the preference is ticked and the rest are cleared.
void CheckDataWindowModeItems() {
  const int kind = DataWindow().kind;
  const int addMode = services::pref::Byte(kAddModePreference + kind);
  const int direction = services::pref::Byte(kDirectionPreference + kind);
  CheckItem(kCmdDragMode, addMode == 1);
  CheckItem(kCmdPatternMode, addMode == 2);
  for (int d = 0; d < 5; ++d) CheckItem(kCmdFirstDirection + d, d == direction);
  // The confirmation flags of kinds 0 to 3 are bits 1 to 4, so kind 3 tests 16. ResetWindowState
  // carries them from one opening to the next.
  CheckItem(kCmdSkipConfirmation, (DataWindow().inputFlags & (1 << (kind + 1))) != 0);
}

std::intptr_t ProgHorDatWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreate(m);
    case Msg::Paint: OnPaint(m); return 0;
    case Msg::Move: SavePlacement(); return 0;
    case Msg::Size: OnSize(m); return 0;
    case Msg::SetFocus: OnSetFocus(); return 0;
    case Msg::Close: CloseWindow(m); return 0;
    case Msg::Destroy: OnDestroy(m); return 0;
    // Windows expects a non-zero answer when an owner-drawn item has been drawn, hence 1 and not
    // 0.
    case Msg::DrawItem: DrawFieldItem(m); return 1;
    case Msg::ContextMenu: OnContextMenu(m); return 0;
    case Msg::Command: DispatchDataCommand(m); return 0;
    case Msg::SysCommand:
      // Minimising this window minimises the main window instead; the other system commands keep
      // their default handling.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Timer: OnTimer(m); return 0;
    case Msg::InitMenu:
    // The menu's state is brought up to date just before a menu drops down, so changes made since
    // the last one show.
    case Msg::InitMenuPopup: UpdateDataContextMenu(); return 0;
    case Msg::MenuSelect: OnMenuSelect(m); return 0;
    // The handler's result goes back to the system, which uses it to paint the control's
    // background; a fixed 0 would lose it.
    case Msg::ControlColour: return FieldControlColour(m);
    case Msg::MouseMove: OnMouseMove(m); return 0;
    case Msg::MouseWheel: ScrollDataWindowByWheel(m.wheelDelta, m.window); return 0;
    case Msg::VScroll: StepFieldBySpin(m.window, m.control, m.scrollCode); return 0;
    case Msg::LeftButtonDown: OnLeftButtonDown(m); return 0;
    case Msg::RightButtonDown: OnRightButtonDown(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace data
