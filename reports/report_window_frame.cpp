/*
 * Opens, runs and closes the frame window of a report. A report registers its class, creates the
 * window and offers its messages to HandleReportWindowMessage, dealing itself with those answered
 * false. The placement record is read at creation and written again on moves, resizes and closing.
 * ShellState() holds the help context and the reopen command meanwhile, and ForgetReportWindow
 * clears the latter once the window is gone.
 */
#include "reports/report_window_frame.h"

#include <algorithm>

#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/hover_tips.h"

namespace reports {
namespace {

constexpr int kFileTipKind = 10;

}  // namespace

void CreateReportLabels(platform::WindowHandle frame, std::span<const ReportLabelPlace> places) {
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // Font measures of 0 count as 1, so a label with a width never collapses to an empty rectangle.
  const int cw = std::max(fonts.boldCharWidth, 1);
  const int lh = std::max(fonts.boldLineHeight, 1);
  for (const ReportLabelPlace& l : places) {
    platform::ControlTemplate t;
    t.kind = platform::ControlKind::Static;
    t.className = "STATIC";
    t.id = l.id;
    t.style = platform::kStyleChild | platform::kStyleVisible | platform::kStaticNoPrefix;
    const platform::WindowHandle label = platform::CreateControl(frame, t, {});
    platform::MoveWindowTo(label, {l.x * cw, l.line * lh, (l.x + l.width) * cw, (l.line + 1) * lh});
    platform::SetControlFont(label, fonts.boldFont);
  }
}

bool RegisterReportFrameClass(const char* name, platform::WindowProcedure procedure, const char* menu) {
  // A class already registered keeps its first procedure and menu; the arguments are then ignored,
  // which lets a report be opened repeatedly.
  if (platform::WindowClassRegistered(name)) return true;
  platform::WindowClass c;
  c.name = name;
  c.procedure = procedure;
  c.menuName = menu;
  return platform::RegisterWindowClass(c);
}

platform::WindowHandle CreateReportWindow(const ReportWindowSpec& report) {
  services::ShellStateData& shell = services::ShellState();
  // Read before the window exists, because the move and size messages of a new window can write
  // this same record through HandleReportWindowMessage.
  const services::WindowPlacement place = services::ReadWindowPlacement(report.placementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = report.className;
  spec.title = report.caption;
  spec.style = report.style;
  // Saved positions count from the work area's origin: origin 0, 40 and a place of 10, 10 sized
  // 600 by 400 give 10, 50, 610, 450. A width of 0 means no usable record, and the system chooses
  // the place.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const platform::WindowHandle w = platform::CreateAppWindow(spec);
  // Leaving here keeps the shell's accelerators, help context and reopen command as they were.
  if (w == platform::kNoWindow) return w;
  services::MakeWorkWindow(w, report.placementRecord);
  shell.workAccelerators = platform::LoadAcceleratorResource(report.accelerators);
  services::ResetWorkStatusHelp();
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  shell.helpContextId = report.command;
  shell.currentCommandId = report.command;
  return w;
}

bool HandleReportWindowMessage(const platform::Message& m, const ReportWindowSpec& spec, std::intptr_t& result) {
  services::ShellStateData& shell = services::ShellState();
  result = 0;
  switch (m.id) {
    case platform::Msg::Activate:
    case platform::Msg::SetFocus:
      shell.viewFlags &= ~1;
      // Losing the activation to a dialog of its own, or a focus that comes
      // late while the dialog holds the window disabled, leaves the dialog's help.
      if (platform::WindowEnabled(m.window) && (m.id == platform::Msg::SetFocus || m.activation != platform::ActivateKind::Inactive)) {
        shell.helpContextId = spec.command;
      }
      // The default procedure still has to run, and its result replaces the 0 set at the top.
      result = platform::DefaultProcedure(m);
      return true;
    case platform::Msg::Move: services::SaveWindowPlacement(spec.placementRecord, m.window); return true;
    case platform::Msg::Size:
      // The window lays itself out after the placement is kept.
      services::SaveWindowPlacement(spec.placementRecord, m.window);
      return false;
    case platform::Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return true;
    case platform::Msg::RightButtonDown:
      if (ui::HoverTipShown().empty()) ui::ShowInfoTip(m.window, kFileTipKind, 0, m.point.x, m.point.y, 0);
      return true;
    case platform::Msg::SysCommand:
      // Minimising the report minimises the whole main window instead; other system commands go
      // back to the caller.
      if (m.sysCommand != platform::SysCommandCode::Minimise) return false;
      platform::ShowWindowAs(shell.mainWindow, platform::ShowMode::Minimised);
      return true;
    default: return false;
  }
}

platform::Message ReportCloseMessage() {
  platform::Message close;
  close.id = platform::Msg::Close;
  return close;
}

void CloseReportWindow(platform::WindowHandle window, const ReportWindowSpec& spec) {
  // The placement is taken while the handle is still valid, and the main window is activated first
  // so that the system need not pick a successor when this one is destroyed.
  services::SaveWindowPlacement(spec.placementRecord, window);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(window);
}

void ForgetReportWindow() {
  services::ForgetWorkWindow();
  services::ShellState().currentCommandId = 0;
}

}  // namespace reports
