// The frame of the cell occupation window (ProgHorOcupCasillas): the grid
// pane, the element list at its right, the label and the field bar under
// it, the splitter and the units list below; the keys, the commands, the
// mode switch and closing, which frees the working timetable.
#include "reports/cell_occupation.h"

#include <algorithm>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/report_frame_commands.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_window_frame.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "ui/child_windows.h"
#include "ui/element_list.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kOccupationFrameClass = "ProgHorOcupCasillas";
constexpr const char* kOccupationMenu = "PROGHOROCUPCASILLAS";
constexpr const char* kOccupationAccelerators = "ProgHorOcupCasillas";
constexpr int kStrOccupationNoUnits = 262;
constexpr int kStrOccupationsTitle = 4991;  // "Ocupaciones por casillas"
constexpr int kStrAveragesTitle = 4992;     // "Medias calculadas"
constexpr int kShownLinesPreference = 80;
constexpr int kModePreference = 256;
constexpr std::uint8_t kAveragesBit = 0x80;
constexpr int kOccupationSplitBarHeight = 4;
constexpr int kElementListChars = 23;
constexpr int kAveragesCommand = 1500;
constexpr int kMaximumCommand = 1501;
constexpr int kLinesCommand = 1502;
constexpr int kOccupationSplitterUpCommand = 1703;
constexpr int kOccupationSplitterDownCommand = 1704;
constexpr int kTabCommand = 899;
constexpr int kBackTabCommand = 901;

int ClientHeightOf(WindowHandle frame) { return platform::ClientRect(frame).Height(); }

// The splitter's place while the program runs (the settings file has no
// place of its own for it).
int& KeptSplitter() {
  // Outlives the window state, which is reset on closing. The initial 0 is below the smallest
  // place allowed, so the first layout picks its own.
  static int kept = 0;
  return kept;
}

// Places every child from the splitter's y: grid and element list above it, label and field bar
// just over it, units list below. It may also correct the stored splitter.
void LayoutOccupationWindow(WindowHandle frame, int width, int height) {
  CellOccupationState& s = CellOccupation();
  const int lh = OccupationLineHeight();
  const int cw = OccupationCharWidth();
  // At least 40 characters wide, so that after the 23 of the element list the grid keeps 17 even
  // in a very narrow frame.
  const int w = std::max(width, 40 * cw);
  // A place too near the top or bottom falls back to three quarters of the height. With a line
  // height of 16 and a height of 400, anything below 64 or above 384 becomes 300.
  if (s.splitter < 4 * lh || s.splitter > height - lh) s.splitter = 3 * height / 4;
  const int P = s.splitter;
  const int side = kElementListChars * cw;
  // The label strip is one and a quarter lines high: with the splitter at 300 and a line height of
  // 16 it starts at 280.
  const int labelTop = P - 5 * lh / 4;
  const int labelWidth = 4 * (w - side) / 5;
  platform::MoveWindowTo(platform::ChildById(frame, kOccupationElementList), {w - side, 0, w, P});
  platform::MoveWindowTo(s.pane, {0, 0, w - side, labelTop});
  platform::MoveWindowTo(platform::ChildById(frame, kOccupationLabel), {0, labelTop, labelWidth, P});
  platform::MoveWindowTo(platform::ChildById(frame, kOccupationFieldBar), {labelWidth, labelTop, w - side, P});
  platform::MoveWindowTo(platform::ChildById(frame, kOccupationSplitBar), {0, P, w, P + kOccupationSplitBarHeight});
  // The maximum keeps the bottom from rising above the top when the frame is lower than the
  // splitter bar.
  platform::MoveWindowTo(platform::ChildById(frame, kOccupationUnitList),
                         {0, P + kOccupationSplitBarHeight, w, std::max(height, P + kOccupationSplitBarHeight)});
}

void RelayoutOccupation(WindowHandle frame) {
  const platform::Rect r = platform::ClientRect(frame);
  LayoutOccupationWindow(frame, r.Width(), r.Height());
}

// Puts the frame and pane handles into the shared state, which the title, layout and painting code
// reads instead of being handed them.
std::intptr_t OnCreateOccupation(WindowHandle frame) {
  CellOccupationState& s = CellOccupation();
  s.frame = frame;
  ui::MakeChildPane(frame, "ProgHorDesplaz", kOccupationSplitBar, platform::kStyleBorder);
  s.pane = ui::MakeChildPane(frame, "ProgHorOcupCasillasCua", kGridPaneId,
                               platform::kStyleBorder | platform::kStyleVScroll | platform::kStyleHScroll);
  MakeOccupationLists(frame);
  return 0;
}

// Title and menu check both follow the stored preference, so this must run after the preference
// has changed.
void UpdateOccupationTitle() {
  const CellOccupationState& s = CellOccupation();
  const bool averages = OccupationAveragesMode();
  platform::SetWindowTitle(s.frame, services::LoadResString(averages ? kStrAveragesTitle : kStrOccupationsTitle));
  platform::CheckMenuItem(platform::WindowMenu(s.frame), platform::MenuItemRef::Id(kAveragesCommand), averages);
}

// Lays the window out again only when StepSplitBar returns true; the line height is the size of a
// step.
void MoveOccupationSplitter(WindowHandle frame, int step) {
  if (services::StepSplitBar(CellOccupation().splitter, step, OccupationLineHeight(), ClientHeightOf(frame))) RelayoutOccupation(frame);
}

// Tab: frame, element list, units list; Shift+Tab the other way.
void CycleOccupationFocus(WindowHandle frame, bool back) {
  ui::CycleChildFocus({frame, platform::ChildById(frame, kOccupationElementList), platform::ChildById(frame, kOccupationUnitList)}, back);
}

// The figures do not depend on which lines are shown, so an accepted choice needs a repaint but no
// recount.
void ChooseOccupationLines(WindowHandle frame) {
  if (ChooseShownOccupationLines(frame) == 1) platform::InvalidateWindow(CellOccupation().pane);
}

using OccupationHandler = void (*)(WindowHandle frame, int id);
// The same table runs the commands and answers CellOccupationCommandBuilt, so an entry added here
// is covered by both.
constexpr services::CommandHandler<OccupationHandler> kOccupationCommands[] = {
    {1000, [](WindowHandle frame, int) { PrintCellOccupations(frame); }},
    {kAveragesCommand, [](WindowHandle, int) { SwitchOccupationMode(); }},
    {kMaximumCommand, [](WindowHandle frame, int) { AskMeetingTeachersMaximum(frame); }},
    {kLinesCommand, [](WindowHandle frame, int) { ChooseOccupationLines(frame); }},
    {kOccupationSplitterUpCommand, [](WindowHandle frame, int) { MoveOccupationSplitter(frame, -1); }},
    {kOccupationSplitterDownCommand, [](WindowHandle frame, int) { MoveOccupationSplitter(frame, 1); }},
    {kTabCommand, [](WindowHandle frame, int) { CycleOccupationFocus(frame, false); }},
    {kBackTabCommand, [](WindowHandle frame, int) { CycleOccupationFocus(frame, true); }},
};

// Returns false for a command nobody handled, which makes the window procedure pass the message on
// to the default one.
bool OnOccupationCommand(WindowHandle frame, const Message& m) {
  // Notifications of the two lists arrive as commands too. They are taken out first so that their
  // control ids are not looked up as menu commands.
  if (m.commandId == kOccupationElementList) {
    if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
      ShowSelectedOccupationElement();
    }
    return true;
  }
  if (m.commandId == kOccupationUnitList) return true;
  return OnReportFrameCommand(frame, m.commandId) || services::RunCommandHandler(kOccupationCommands, m.commandId, frame, m.commandId);
}

// Up and Down walk the shown lines of the selected cell, then go on to the
// cell above or below.
void MoveOccupationLine(WindowHandle pane, int step) {
  CellOccupationState& s = CellOccupation();
  ReportGrid& g = CurrentReportGrid();
  const int shown = ShownOccupationLines();
  // Going up adds kOccupationLines - 1 instead of subtracting 1, because the remainder of a
  // negative number would be negative in C++.
  const int next = NextShownOccupationLine(s.selectedLine, step > 0 ? 1 : kOccupationLines - 1, shown);
  const bool wraps = step > 0 ? next <= s.selectedLine : next >= s.selectedLine;
  if (!wraps) {
    s.selectedLine = next;
    PaintOccupationGridRow(pane, g.firstRow + g.cursorRow, true);
    return;
  }
  const int period = g.firstRow + g.cursorRow + step;
  // At the first or last period nothing changes, the selected line included, since it is assigned
  // only after this test.
  if (period < 0 || period >= g.RowCount()) return;
  // The paint callback is given no line, so the new one must be in the state before the cursor
  // move repaints rows.
  s.selectedLine = next;
  MoveGridCursorByKey(pane, step > 0 ? platform::key::kDown : platform::key::kUp, PaintOccupationGridRow);
}

void OnKeyOccupation(const Message& m) {
  if (m.key == platform::key::kTab) {
    CycleOccupationFocus(m.window, (m.modifiers & platform::mod::kShift) != 0);
    return;
  }
  const CellOccupationState& s = CellOccupation();
  // Without a cursor row there is nothing to move. Tab is handled before this test and so works
  // regardless.
  if (CurrentReportGrid().cursorRow < 0) return;
  if (m.key == platform::key::kUp || m.key == platform::key::kDown) {
    MoveOccupationLine(s.pane, m.key == platform::key::kDown ? 1 : -1);
    return;
  }
  MoveGridCursorByKey(s.pane, m.key, PaintOccupationGridRow, m.modifiers);
}

void OnLeftButtonUpOccupation(const Message& m) {
  // A button release that ends no drag of the bar must leave the splitter where it is.
  if (!services::EndSplitBarDrag(kOccupationSplitBar)) return;
  // The raw y is stored unchecked; the layout that follows replaces it if it is out of range.
  CellOccupation().splitter = m.point.y;
  RelayoutOccupation(m.window);
}

// Undoes what opening the window set up, ending with the block elements that were stripped before
// the tables were built. It also serves when the window could not be created.
void FreeOccupationTables() {
  CellOccupation() = {};
  FreeReportGridTables();
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RestoreBlockElements(1);
}

void OnDestroyOccupation() {
  ForgetReportWindow();
  // Must come before the tables are freed, because that resets the state holding the splitter.
  KeptSplitter() = CellOccupation().splitter;
  FreeOccupationTables();
  services::ShellState().helpContextId = 0;
}

// Built afresh on each call, so the caption follows the mode in force at that moment.
ReportWindowSpec OccupationWindowSpec() {
  ReportWindowSpec spec;
  spec.className = kOccupationFrameClass;
  spec.caption = services::LoadResString(OccupationAveragesMode() ? kStrAveragesTitle : kStrOccupationsTitle);
  spec.style = platform::kStyleOverlappedWindow;
  spec.placementRecord = kOccupationPlacementRecord;
  spec.command = kCellOccupationCommand;
  spec.accelerators = kOccupationAccelerators;
  return spec;
}

// The shared report window handling sees each message first; only what it does not take reaches
// the switch.
std::intptr_t ProgHorOcupCasillasWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, OccupationWindowSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: return OnCreateOccupation(m.window);
    case Msg::Size:
      // A minimised window reports no size. Laying it out would overwrite the splitter, and the
      // user's place would be lost on restoring.
      if (m.sizeKind != platform::SizeKind::Minimised) LayoutOccupationWindow(m.window, m.size.width, m.size.height);
      return 0;
    case Msg::KeyDown: OnKeyOccupation(m); return 0;
    case Msg::MouseWheel: ScrollGridPaneByWheel(CellOccupation().pane, m); return 0;
    case Msg::MouseMove: services::FollowDraggedSplitBar(m, kOccupationSplitBar); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpOccupation(m); return 0;
    case Msg::HScroll: OnOccupationFieldScroll(m); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawOccupationListItem(*m.drawItem);
      return 1;
    case Msg::Command: return OnOccupationCommand(m.window, m) ? 0 : platform::DefaultProcedure(m);
    case Msg::Close: CloseReportWindow(m.window, OccupationWindowSpec()); return 0;
    case Msg::Destroy: OnDestroyOccupation(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The grid pane's class is registered first, since creating the frame creates a pane of that
// class.
bool RegisterOccupationClasses() {
  if (!RegisterOccupationGridPane()) return false;
  return RegisterReportFrameClass(kOccupationFrameClass, ProgHorOcupCasillasWndProc, kOccupationMenu);
}

// On false no window may open, and the caller still has to restore the block elements. When no
// group units are counted, the tables just built are freed here.
bool BuildOccupationTables() {
  if (model::UnitCount() <= 0) {
    services::ShowErrorById(kStrOccupationNoUnits);
    return false;
  }
  if (model::BuildPlacementTables(1, 0) != 0) return false;
  if (model::CountGroupUnits() == 0) {
    model::FreeBaseTables(true);
    model::FreePlacementTables();
    return false;
  }
  return true;
}

}  // namespace

// Never below 1, so the layout has a usable unit even while the list font has not been measured.
int OccupationLineHeight() { return std::max(ui::ElementLists().textHeight, 1); }
int OccupationCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }

CellOccupationState& CellOccupation() {
  static CellOccupationState state;
  return state;
}

// Bits outside the known lines are masked off, and an empty choice reads as all lines, so callers
// never get 0.
int ShownOccupationLines() {
  const int bits = services::pref::Byte(kShownLinesPreference) & kAllOccupationLines;
  return bits == 0 ? kAllOccupationLines : bits;
}

void SetShownOccupationLines(int bits) {
  services::pref::SetByte(kShownLinesPreference, static_cast<std::uint8_t>(bits == 0 ? kAllOccupationLines : bits));
}

bool OccupationAveragesMode() { return services::pref::AnyBit(kModePreference, kAveragesBit); }

// The preference is toggled first because the recount reads it to decide which figures to compute.
void SwitchOccupationMode() {
  services::pref::ToggleBits(kModePreference, kAveragesBit);
  RecomputeOccupationFigures();
}

// Also called while the window is being opened: with no frame yet, it stores the figures and
// leaves title and pane alone.
void RecomputeOccupationFigures() {
  CellOccupationState& s = CellOccupation();
  s.figures = OccupationAveragesMode() ? ComputeOccupationAverages() : ComputeCellOccupations();
  if (s.frame == platform::kNoWindow) return;
  UpdateOccupationTitle();
  platform::InvalidateWindow(s.pane);
}

// Strips the repeated block elements before building the tables, and each later exit without a
// window restores them. Figures are computed before the window exists, so its first paint finds
// them ready.
WindowHandle OpenCellOccupationWindow() {
  if (!RegisterOccupationClasses()) return platform::kNoWindow;
  model::StripRepeatedBlockElements(model::kStripSave);
  if (!BuildOccupationTables()) {
    model::RestoreBlockElements(1);
    return platform::kNoWindow;
  }
  CellOccupationState& s = CellOccupation();
  // Writes the cleaned value back, so a stored 0 or stray bits become a proper set of lines.
  SetShownOccupationLines(ShownOccupationLines());
  s.selectedLine = NextShownOccupationLine(kOccupationLines - 1, 1, ShownOccupationLines());
  s.splitter = KeptSplitter();
  PreparePeriodDayGrid(OccupationCharWidth(), OccupationLineHeight(), 12, kOccupationLines);
  RecomputeOccupationFigures();
  const WindowHandle w = CreateReportWindow(OccupationWindowSpec());
  if (w == platform::kNoWindow) {
    FreeOccupationTables();
    return w;
  }
  // The recount above ran without a frame, so the menu check is still to be set.
  UpdateOccupationTitle();
  RelayoutOccupation(w);
  LayoutOccupationGrid(s.pane);
  return w;
}

// Covers the commands common to report frames as well as the window's own table.
bool CellOccupationCommandBuilt(int id) {
  return ReportFrameCommandBuilt(id) || services::FindCommandHandler(kOccupationCommands, id) != nullptr;
}

}  // namespace reports
