// The frame ProgHorTotSus and its pane: opening over the listed
// substitutions as the secondary window (the substitutions window and the
// main window disabled meanwhile), the header fields, the geometry of the
// grid, the keys, the wheel, the clicks and the scroll bars, and closing
// back to the substitutions window where it was.
#include "substitutions/substitution_totals_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/secondary_window.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitutions.h"
#include "substitutions/substitutions_window.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "ui/type_ahead.h"

namespace substitutions {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the totals window from opening to closing. OpenSubstitutionTotals prepares the counts and
// the grid, creates the frame and sorts both axes before showing it; the frame's create message
// makes the pane. Keys, wheel and clicks then go to the shared grid routines in reports, which get
// PaintTotalsRow as their painter, and CloseTotalsFrame undoes the opening. The frame handle, the
// shared report grid and the shell state tie these steps together, so their order matters.
constexpr const char* kTotalsMenu = "PROGHORTOTSUS";
constexpr const char* kSubstitutionsAccelerators = "ProgHorSustit";
constexpr int kStrTotalsAbsentLabel = 4700;      // "Pr.Sustituido: "
constexpr int kStrTotalsSubstituteLabel = 4701;  // "Pr.Sustituto: "
constexpr int kStrTotalsTeacherCount = 670;     // "Total prof.:"
constexpr int kTotalsNumberChars = 4;
constexpr int kTotalsDescriptionChars = 60;

// Holds the one frame handle, kNoWindow while the window is closed. It is stored after
// CreateAppWindow returns, so handlers that run during creation must take the window from their
// message.
WindowHandle& TotalsFrame() {
  static WindowHandle frame = platform::kNoWindow;
  return frame;
}

WindowHandle TotalsPane() { return platform::ChildById(TotalsFrame(), reports::kGridPaneId); }


// Two lines of fields in the screen font: the label, the position and the
// description of the cursor's absent teacher (line 0) and substitute (line
// 1); after line 0's description the number of teachers.
void MakeTotalsHeader(WindowHandle frame) {
  std::vector<reports::ReportLabelPlace> places;
  for (int i = 0; i < 2; ++i) {
    const std::string label = services::LoadResString(i == 0 ? kStrTotalsAbsentLabel : kStrTotalsSubstituteLabel);
    // The length is counted in Windows-1252, where an accented letter is one byte and not two as
    // in UTF-8; the extra one leaves a gap. A label of 15 characters gives 16, so the position
    // starts at 16 and the description at 20.
    const int labelChars = static_cast<int>(platform::Cp1252FromUtf8(label).size()) + 1;
    places.push_back({kTotalsLabelField + i, 0, labelChars, i});
    places.push_back({kTotalsPositionField + i, labelChars, kTotalsNumberChars, i});
    places.push_back({kTotalsDescriptionField + i, labelChars + kTotalsNumberChars, kTotalsDescriptionChars, i});
  }
  const int afterDescription = places.back().x + kTotalsDescriptionChars;
  const std::string total = services::LoadResString(kStrTotalsTeacherCount);
  const int totalChars = static_cast<int>(platform::Cp1252FromUtf8(total).size()) + 1;
  places.push_back({kTotalsCountLabel, afterDescription, totalChars, 0});
  places.push_back({kTotalsCountField, afterDescription + totalChars, kTotalsNumberChars, 0});
  reports::CreateReportLabels(frame, places);
  // CreateReportLabels was given only identifiers and places, so the texts are put in once the
  // fields exist.
  for (int i = 0; i < 2; ++i) {
    platform::SetWindowTitle(platform::ChildById(frame, kTotalsLabelField + i),
                             services::LoadResString(i == 0 ? kStrTotalsAbsentLabel : kStrTotalsSubstituteLabel));
  }
  platform::SetWindowTitle(platform::ChildById(frame, kTotalsCountLabel), total);
  platform::SetWindowTitle(platform::ChildById(frame, kTotalsCountField), std::to_string(SubstitutionTotals().n));
}

// Leaves the two header lines and one pixel above the pane: a line height of 16 gives 33. Creation
// and resizing must use the same value.
int TotalsPaneTop() { return 2 * TotalsLineHeight() + 1; }

void OnCreateTotalsFrame(WindowHandle frame) { reports::CreateGridPane(frame, kTotalsPaneClass, TotalsPaneTop()); }

void OnSizeTotalsFrame(const Message& m) {
  services::SaveWindowPlacement(kTotalsPlacementRecord, m.window);
  // A minimised frame has no useful client size, so the pane keeps the place it had.
  if (platform::IsMinimised(m.window)) return;
  reports::PlaceGridPane(m.window, TotalsPaneTop(), m.size);
}

reports::GridRowPainter TotalsRowPainter() { return reports::AbsoluteRowPainter(PaintTotalsRow); }

// A character goes to the next row, cyclically, whose teacher's
// abbreviation begins with it.
void OnCharTotalsFrame(const Message& m) {
  const int teacher = reports::TypeAheadGridRowKey(model::kTeachers, m.character);
  // The current column key is handed back, so the cursor stays with the same absent teacher while
  // its row changes. A negative teacher means no match and leaves the cursor where it is.
  if (teacher >= 0) GoToTotalsCell(teacher, reports::GridCursorColumnKey());
}

void OnFocusTotalsFrame(const Message& m) {
  services::ShellStateData& shell = services::ShellState();
  shell.helpContextId = kTotalsCommand;
  // Activation comes through here too, but only gaining the focus disables the main window, and
  // only if it is still enabled. CloseTotalsFrame enables it again.
  if (m.id == Msg::SetFocus && platform::WindowEnabled(shell.mainWindow)) platform::SetWindowEnabled(shell.mainWindow, false);
}

// Back to the substitutions window as it was left: its keys, its list view
// measured again, the window enabled and active.
void CloseTotalsFrame(WindowHandle frame) {
  services::ShellStateData& shell = services::ShellState();
  // The placement has to be read while the frame still exists.
  services::SaveWindowPlacement(kTotalsPlacementRecord, frame);
  shell.workAccelerators = platform::LoadAcceleratorResource(kSubstitutionsAccelerators);
  const WindowHandle substitutions = SubstitutionsWindowHandle();
  // Both windows are enabled before the frame is destroyed. Otherwise Windows, finding the owner
  // disabled, could bring another program's window to the front.
  platform::SetWindowEnabled(substitutions, true);
  platform::SetWindowEnabled(shell.mainWindow, true);
  platform::ActivateWindow(substitutions);
  MeasureSubstitutionsList();
  UpdateSubstitutionScrollBars();
  platform::DestroyAppWindow(frame);
  services::SecondaryWindow() = platform::kNoWindow;
  TotalsFrame() = platform::kNoWindow;
  RepaintSubstitutionsPane();
  // The counts are freed after the frame is gone, because painting a row reads them.
  FreeSubstitutionTotals();
  ui::DeleteCurrentBrush();
  shell.helpContextId = kOpenSubstitutionsCommand;
}

// The frame takes the keyboard and wheel messages and applies them to the pane, so the grid can be
// moved while the focus is on the frame.
std::intptr_t ProgHorTotSusWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateTotalsFrame(m.window); return 0;
    case Msg::Size: OnSizeTotalsFrame(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kTotalsPlacementRecord, m.window); return 0;
    case Msg::ControlColour: return reports::GridHeaderColours(m);
    case Msg::Activate:
    case Msg::SetFocus: OnFocusTotalsFrame(m); return platform::DefaultProcedure(m);
    // A click on the header area brings the focus back to the frame, where the keys are handled.
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: reports::ScrollGridPaneByWheel(TotalsPane(), m); return 0;
    case Msg::KeyDown: reports::MoveGridCursorByKey(TotalsPane(), m.key, TotalsRowPainter(), m.modifiers); return 0;
    case Msg::Char: OnCharTotalsFrame(m); return 0;
    // A command that OnTotalsCommand does not recognise goes on to the default procedure.
    case Msg::Command: return OnTotalsCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    // CloseTotalsFrame destroys the window itself, so the message is not passed on.
    case Msg::Close: CloseTotalsFrame(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

std::intptr_t ProgHorTotSusCuadroWndProc(const Message& m) {
  // The shared handler goes first, with the resize and paint routines of this grid; what it does
  // not take reaches the switch.
  if (reports::HandleGridPaneMessage(m, ResizeTotalsGrid, PaintTotalsRow)) return 0;
  switch (m.id) {
    case Msg::SetFocus: services::ShellState().helpContextId = kTotalsCommand; return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: reports::ClickGridPane(m, TotalsFrame(), TotalsRowPainter()); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Both classes must exist before CreateTotalsFrame runs, since the frame creates its pane from
// within its own create message. If the first registration fails, the second is not tried.
bool RegisterTotalsClasses() {
  static const services::WorkWindowClass kPane[] = {{kTotalsPaneClass, ProgHorTotSusCuadroWndProc, true}};
  return reports::RegisterReportFrameClass(kTotalsWindowClass, ProgHorTotSusWndProc, kTotalsMenu) &&
         services::RegisterWorkWindowClasses(kPane);
}

WindowHandle CreateTotalsFrame() {
  const services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(kTotalsPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kTotalsWindowClass;
  spec.title = services::LoadResString(kStrTotalsTitle) + DescribeSubstitutionSelection(SubstitutionList().active.data());
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  // The saved place is relative to the work area: origin 100 and saved x 10 with width 600 give
  // 110 to 710. A width of 0 counts as nothing saved and leaves the placing to the system.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  return platform::CreateAppWindow(spec);
}

}  // namespace

// At least 1, even when the font has not been measured, because the print planning divides by this
// width and by the line height.
int TotalsCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int TotalsLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }

WindowHandle SubstitutionTotalsWindow() { return TotalsFrame(); }

reports::GridCellBounds TotalsCellBounds() {
  const int w = TotalsCharWidth();
  const int h = TotalsLineHeight();
  return {2 * w, 5 * w, h, 2 * h};
}

void SetTotalsGridGeometry() {
  const int w = TotalsCharWidth();
  const int h = TotalsLineHeight();
  const platform::Size cell =
      reports::KeepSavedGridCellSize({kPrefTotalsCellWidth, kPrefTotalsCellHeight, TotalsCellBounds(), 4 * w, 3 * h / 2});
  reports::SetGridCells(w, h, cell.width, cell.height);
}

void ResizeTotalsGrid() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // Both amounts depend on the cell size, so SetTotalsGridGeometry must have run. With a character
  // width of 8 and cells of 32 by 24 they are 72 and 48; the totals are painted one cell to the
  // right of the table and one below it.
  reports::FitGridToPane(TotalsPane(), TotalsCharWidth() + 2 * g.cellWidth, 2 * g.cellHeight);
}

void RepaintTotals() {
  // Only marks the windows as needing paint; the drawing follows with their paint messages.
  platform::InvalidateWindow(TotalsPane());
  platform::InvalidateWindow(TotalsFrame());
}

void MoveTotalsCursor(int column, int row) { reports::MoveGridSelection(TotalsPane(), column, row, TotalsRowPainter()); }

void GoToTotalsCell(int rowKey, int columnKey) { reports::GoToGridKeys(TotalsPane(), rowKey, columnKey, TotalsRowPainter()); }

void CheckTotalsOrderMenu() {
  const platform::MenuHandle menu = platform::WindowMenu(TotalsFrame());
  if (menu == platform::kNoMenu) return;
  const int order = services::pref::Byte(kPrefTotalsOrder);
  // Each axis has two bits in the byte. The first decides between the first two items, so exactly
  // one of them is checked; the second switches the third item on its own. A column axis with just
  // its first bit set checks 1514 and clears 1513 and 1515.
  for (const int axis : {kTotalsColumnAxis, kTotalsRowAxis}) {
    const int first = axis == kTotalsColumnAxis ? 1513 : 1613;
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first), (order & axis) == 0);
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first + 1), (order & axis) != 0);
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first + 2), (order & (2 * axis)) != 0);
  }
}

int OpenSubstitutionTotals() {
  services::ShellStateData& shell = services::ShellState();
  // Starts from an empty grid, so that no keys, totals or cursor of an earlier one remain.
  reports::CurrentReportGrid() = reports::ReportGrid{};
  if (!RegisterTotalsClasses() || !CountSubstitutionTotals()) {
    ui::DeleteCurrentBrush();
    return 0;
  }
  // The cell size is set before the frame exists, because creating it already brings size messages
  // to the pane.
  SetTotalsGridGeometry();
  reports::ResetGridScroll();
  ui::SelectColourTable(services::pref::Byte(kPrefTotalsColours));
  const WindowHandle frame = CreateTotalsFrame();
  if (frame == platform::kNoWindow) {
    // Without a frame there is no close to free the counts, so it happens here.
    FreeSubstitutionTotals();
    ui::DeleteCurrentBrush();
    return 0;
  }
  // Stored before the steps below, as the menu marks and the grid's fitting find their windows
  // through it.
  TotalsFrame() = frame;
  services::SecondaryWindow() = frame;
  MakeTotalsHeader(frame);
  shell.workAccelerators = platform::LoadAcceleratorResource(kTotalsAccelerators);
  // Sorted before the window is shown, since the first painting takes its teachers from the row
  // and column keys.
  SortTotalsAxis(kTotalsRowAxis);
  SortTotalsAxis(kTotalsColumnAxis);
  CheckTotalsOrderMenu();
  const services::WindowPlacement place = services::ReadWindowPlacement(kTotalsPlacementRecord);
  // Any saved state other than 0 opens the window maximised.
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  // Fitted once more now that the frame has its final size and its handle is stored, so the pane
  // can be found and measured.
  ResizeTotalsGrid();
  shell.helpContextId = kTotalsCommand;
  return 1;
}

}  // namespace substitutions
