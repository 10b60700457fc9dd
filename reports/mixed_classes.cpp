// The mixed-classes window's frame: opening on the chosen groups, its
// children and their layout with the splitter, the frame's messages, and
// closing, which frees the figures and puts the blocks' repeated elements
// back.
#include "reports/mixed_classes.h"

#include <algorithm>
#include <cstdio>

#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/cell_tables.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/mixed_classes_internal.h"
#include "reports/report_window_frame.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/element_selection.h"
#include "ui/splitter_bars.h"
#include "ui/work_window_kinds.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kPurposeMixedGroups = 160;
constexpr int kStrChoose = 961;            // "Elija casillas": its first six characters
constexpr std::size_t kChooseLength = 6;
constexpr int kPrefMixedSplit = 212;       // signed 16-bit: the upper part's height
constexpr int kSplitBarHeight = 4;
constexpr int kMinimumWidthChars = 40;
constexpr int kGroupStripChars = 20;
constexpr int kFieldChars = 6;

std::intptr_t OnCreateMixedClasses(const Message& m) {
  MixedClassesWindow& w = MixedClasses();
  // The handle is stored before the children are made, since MixedChild finds them through it and
  // creation has not yet returned the frame to OpenMixedClassesWindow.
  w.frame = m.window;
  ui::MakeChildPane(m.window, "ProgHorDesplaz", kMixedSplitBar, platform::kStyleBorder);
  MakeMixedLists(m.window);
  ui::MakeChildPane(m.window, kMixedGridClass, kMixedGrid, platform::kStyleVScroll | platform::kStyleHScroll);
  w.statusBar = platform::CreateStatusBar(m.window, kMixedStatusBar);
  return 0;
}

// A button release that ends no splitter drag changes nothing. Otherwise the new height is stored
// as dropped, and the layout replaces it in the window's state if it does not fit.
void OnLeftButtonUpMixedClasses(const Message& m) {
  if (!services::EndSplitBarDrag(kMixedSplitBar)) return;
  MixedClasses().splitY = std::max(m.point.y, 0);
  services::pref::SetInt16(kPrefMixedSplit, MixedClasses().splitY);
  LayOutMixedClassesWindow();
}

// Tab and Shift+Tab: the window, the unit list and the group list in turn.
void CycleMixedFocus(bool backwards) {
  const WindowHandle ring[] = {MixedClasses().frame, MixedChild(kMixedUnitList), MixedChild(kMixedGroupList)};
  const WindowHandle focused = platform::FocusedWindow();
  // Focus on anything outside the ring counts as the frame, position 0. Adding 2 modulo 3 is one
  // step back: from the unit list (1), Tab goes to 2 and Shift+Tab to (1 + 2) % 3 = 0.
  int at = 0;
  for (int i = 0; i < 3; ++i) {
    if (ring[i] == focused) at = i;
  }
  platform::GiveFocus(ring[(at + (backwards ? 2 : 1)) % 3]);
}

// The frame takes the grid's keys because a click on the grid hands the focus back to the frame.
void OnKeyMixedClasses(const Message& m) {
  if (m.key == platform::key::kTab) {
    CycleMixedFocus((m.modifiers & platform::mod::kShift) != 0);
    return;
  }
  MixedGridKey(m.key);
}

void OnPaintMixedClasses(WindowHandle window) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(window, info);
  PaintMixedGroupHeading(canvas);
  platform::EndPaint(window, info);
}

// Undoes what PrepareMixedClasses set up, so it is needed both when the window is destroyed and
// when its creation fails. Filling the table with 0 drops the chosen groups together with the
// green and blue marks.
void FreeMixedClasses() {
  MixedClassesWindow& w = MixedClasses();
  w.figures = MixedClassState{};
  model::MixedClassesCellTable().fill(0);
  model::FreeSelectionBuffers();
  model::RestoreBlockElements(1);
}

// The placement is saved while the window still exists, and the main window is activated before
// the destruction so that activation does not pass to some other window.
void OnCloseMixedClasses(WindowHandle window) {
  services::SaveWindowPlacement(kMixedClassesPlacementRecord, window);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(window);
}

void OnDestroyMixedClasses() {
  services::ForgetWorkWindow();
  FreeMixedClasses();
  services::ShellState().helpContextId = 0;
  services::ShellState().currentCommandId = 0;
  // Resetting the whole state comes last and clears the frame handle; from then on MixedChild
  // returns no window, and layout and repaint requests do nothing.
  MixedClasses() = MixedClassesWindow{};
}

// Selection changes of the group list are taken first, by their notification code. Notifications
// from the unit list are swallowed, while a command with no row in the command table goes on to
// the default procedure.
std::intptr_t OnCommandMixedClasses(const Message& m) {
  if (m.commandId == kMixedGroupList && m.notifyCode == platform::notify::kListSelChange) {
    OnMixedGroupSelection();
    return 0;
  }
  if (m.control != platform::kNoWindow && m.commandId == kMixedUnitList) return 0;
  return OnMixedClassesCommand(m.commandId) ? 0 : platform::DefaultProcedure(m);
}

std::intptr_t MixedClassesWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateMixedClasses(m);
    case Msg::Size:
      // A minimised window is neither laid out nor saved, so its last useful placement stays on
      // record.
      if (m.sizeKind == platform::SizeKind::Minimised) return 0;
      LayOutMixedClassesWindow();
      services::SaveWindowPlacement(kMixedClassesPlacementRecord, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kMixedClassesPlacementRecord, m.window); return 0;
    case Msg::Activate:
    case Msg::SetFocus:
      services::ShellState().helpContextId = kMixedClassesCommand;
      return platform::DefaultProcedure(m);
    case Msg::Paint: OnPaintMixedClasses(m.window); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawMixedListItem(*m.drawItem);
      return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureMixedListItem(*m.measureItem);
      return 1;
    case Msg::Command: return OnCommandMixedClasses(m);
    case Msg::KeyDown: OnKeyMixedClasses(m); return 0;
    case Msg::HScroll:
      // Only a scroll that comes from a control is acted on; the grid handles its own bars in its
      // own procedure.
      if (m.control != platform::kNoWindow) OnMixedUnitBarScroll(m);
      return 0;
    case Msg::MouseWheel: ScrollMixedGridByWheel(m.wheelDelta, (m.modifiers & platform::mod::kShift) != 0); return 0;
    case Msg::MouseMove: services::FollowDraggedSplitBar(m, kMixedSplitBar); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpMixedClasses(m); return 0;
    case Msg::Close: OnCloseMixedClasses(m.window); return 0;
    case Msg::Destroy: OnDestroyMixedClasses(); return 0;
    case Msg::SysCommand:
      // Minimising this window minimises the main window instead, and the message stops here so
      // the frame itself is not minimised.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterMixedClassesClasses() {
  // The splitter and grid classes must exist before the frame is created, because the frame makes
  // those children while handling its creation message.
  if (!ui::RegisterSplitterBarClasses() || !RegisterMixedGridClass()) return false;
  return RegisterReportFrameClass(kMixedFrameClass, MixedClassesWndProc, kMixedFrameClass);
}

// Opening steps 1-4: the groups chosen, the blocks stripped, the figures
// computed; false when the choice was cancelled or the units fail.
bool PrepareMixedClasses() {
  auto& shell = services::ShellState();
  shell.dialogPurposeCode = kPurposeMixedGroups;
  const std::string title = services::LoadResString(kStrChoose).substr(0, kChooseLength) + services::LoadResString(kStrGroups);
  // Cancelling or a failed unit index returns before the marks and the blocks are touched, so the
  // caller has nothing to undo in either case.
  if (ui::RunHazSelImpresion(shell.mainWindow, title, ui::kOfferAll, model::kGroups) < 0) return false;
  if (model::RebuildUnitIndex() == nullptr) return false;
  auto& marks = model::MixedClassesCellTable();
  // Clears the cells' colours as well as the old choice, since both live in this table.
  marks.fill(0);
  // The loop includes the index equal to the group count, which stands for the classes without
  // group: 30 groups give indices 0 to 30. The limit keeps that last index inside the table.
  const int groups = std::min(model::ElementCountOfKind(model::kGroups), model::kCellTableBytes - 1);
  for (int g = 0; g <= groups; ++g) SetMixedGroupChosen(g, (model::ElementMarkArray()[g] & ui::kMarkChosen) != 0);
  // The blocks are stripped before any figure is computed, so the totals are taken from the
  // stripped entries. FreeMixedClasses puts the elements back.
  model::StripRepeatedBlockElements(model::kStripSave);
  MixedClassesWindow& w = MixedClasses();
  w = MixedClassesWindow{};
  // Units are numbered from 1, hence one byte more than there are units.
  w.figures.formatFlags.assign(static_cast<std::size_t>(model::UnitCount()) + 1, 0);
  model::FillUnitFormatFlags(w.figures.formatFlags.data());
  ComputeMixedClassTotals(w.figures);
  // No cell is green or blue yet, as the table was just cleared, so both counts come out 0 here.
  CountMarkedCellTeachers(w.figures);
  // Read after the state was reset, which would otherwise wipe it. The layout checks whether it
  // fits.
  w.splitY = services::pref::Int16(kPrefMixedSplit);
  return true;
}

}  // namespace

// One static state serves the window, its grid and its commands, so only one such window can be
// open at a time.
MixedClassesWindow& MixedClasses() {
  static MixedClassesWindow window;
  return window;
}

std::string MixedText(int id) { return services::LoadResString(id); }

std::string MixedTwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

WindowHandle MixedChild(int id) {
  const WindowHandle frame = MixedClasses().frame;
  return frame == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(frame, id);
}

// Places all the children from the client size, the splitter height and the font measures. It can
// be called at any moment, since without a frame it returns at once.
void LayOutMixedClassesWindow() {
  MixedClassesWindow& w = MixedClasses();
  if (w.frame == platform::kNoWindow) return;
  // Measured first, because the strip, the heading and the fields below are multiples of the
  // character width and font height.
  MeasureMixedGrid();
  const platform::Rect client = platform::ClientRect(w.frame);
  const int width = std::max(client.Width(), kMinimumWidthChars * std::max(services::ShellState().fonts.boldCharWidth, 1));
  int bottom = client.Height();
  if (w.statusBar != platform::kNoWindow) {
    const int statusHeight = platform::StatusBarHeight(w.statusBar);
    platform::MoveWindowTo(w.statusBar, {0, bottom - statusHeight, width, bottom});
    bottom -= statusHeight;
  }
  // An unset splitter, or one saved from a taller window, falls back to two thirds: a bottom of
  // 600 gives 400.
  if (w.splitY <= 0 || w.splitY > bottom - kSplitBarHeight) w.splitY = bottom * 2 / 3;
  const int strip = kGroupStripChars * w.charWidth;
  const int heading = 3 * w.fontHeight / 2;
  const int barHeight = platform::ScrollBarThickness();
  platform::MoveWindowTo(MixedChild(kMixedGroupList), {0, heading, strip, w.splitY});
  platform::MoveWindowTo(MixedChild(kMixedGrid), {strip, 0, width, w.splitY});
  platform::MoveWindowTo(MixedChild(kMixedSplitBar), {0, w.splitY, width, w.splitY + kSplitBarHeight});
  // The lower edge never rises above the upper one, so a very low window gives an empty list
  // instead of a negative height.
  platform::MoveWindowTo(MixedChild(kMixedUnitList), {0, w.splitY + kSplitBarHeight, width, std::max(bottom - barHeight, w.splitY + kSplitBarHeight)});
  platform::MoveWindowTo(MixedChild(kMixedUnitBar), {0, bottom - barHeight, width, bottom});
  // A width of 800 with characters of 8 gives (800 - 8) / 48 = 16 fields. The minimum of 1 keeps a
  // narrow window from having none.
  w.fieldsPerRow = std::max((width - w.charWidth) / (kFieldChars * w.charWidth), 1);
  SetMixedUnitBarRange();
  // Comes after the grid has been moved, because the visible rows and columns are worked out from
  // its new client area.
  SizeMixedClassesGrid();
  platform::InvalidateWindow(w.frame);
}

WindowHandle OpenMixedClassesWindow() {
  auto& shell = services::ShellState();
  if (!RegisterMixedClassesClasses() || !PrepareMixedClasses()) return platform::kNoWindow;
  const services::WindowPlacement place = services::ReadWindowPlacement(kMixedClassesPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kMixedFrameClass;
  spec.title = services::LoadResString(kStrMixedCaption);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  // The saved position is relative to the work area's origin. A width of 0 means there is no
  // usable record, and the system chooses the place.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle frame = platform::CreateAppWindow(spec);
  if (frame == platform::kNoWindow) {
    // The blocks were already stripped and the groups marked, so a failed creation has to undo
    // both before leaving.
    FreeMixedClasses();
    MixedClasses() = MixedClassesWindow{};
    return frame;
  }
  services::MakeWorkWindow(frame, ui::kMixedClassesWindowKind);
  // The status bar's handle was stored by the creation handler, which ran inside CreateAppWindow.
  shell.workStatusBar = MixedClasses().statusBar;
  shell.workAccelerators = platform::LoadAcceleratorResource(kMixedFrameClass);
  services::ResetWorkStatusHelp();
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  shell.helpContextId = kMixedClassesCommand;
  shell.currentCommandId = kMixedClassesCommand;
  // The layout fixes the visible rows and columns that the move to the first cell relies on for
  // scrolling. That move also fills the unit list and the category counts for the first time.
  LayOutMixedClassesWindow();
  MoveMixedCurrentCell(0, 0);
  platform::GiveFocus(frame);
  return frame;
}

}  // namespace reports
