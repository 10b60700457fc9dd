// The window of "Informe preferencias" (ProgHorInfPre): opened on figures
// computed once, its three pages chosen with the vertical bar, the keys and
// the wheel, its commands, and closing, which frees the figures.
#include <algorithm>
#include <optional>
#include <string>

#include "model/model.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/preferences_report_window.h"
#include "reports/report_frame_commands.h"
#include "reports/report_window_frame.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/hover_tips.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kPreferencesClass = "ProgHorInfPre";
constexpr const char* kPreferencesMenu = "PROGHORINFPRE";
constexpr int kFileTip = 10;

// The one state the painting, paging and printing code read. The block holds figures from a
// successful open until the window is destroyed, and page stays within 0 to LastPage().
struct PreferencesReportState {
  WindowHandle window = platform::kNoWindow;
  std::optional<PreferencesReportBlock> block;
  int page = 0;
};

PreferencesReportState& Report() {
  static PreferencesReportState state;
  return state;
}

// The half-day count doubles as the last page number because page 0 is the whole-days page: with
// two halves the pages run 0, 1, 2.
int LastPage() { return model::DayTables().dayHalfCount; }

// Callers pass a wished page without checking it, since the clamp happens here. A request that
// ends on the current page returns early, so nothing flickers at either end. The new page is
// stored before the window is invalidated, because painting reads it from the state.
void ShowPage(WindowHandle w, int page) {
  PreferencesReportState& s = Report();
  page = std::clamp(page, 0, LastPage());
  if (page == s.page) return;
  s.page = page;
  platform::SetScrollBarPosition(w, platform::ScrollBarKind::Vertical, page);
  platform::InvalidateWindow(w);
}

void OnVerticalScroll(const Message& m) {
  const int page = Report().page;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ShowPage(m.window, page - 1); break;
    case platform::ScrollCode::LineDown: ShowPage(m.window, page + 1); break;
    // A step of two reaches the end from any of three pages: from page 1, 1 - 2 = -1 is clamped to
    // 0. Top and Bottom can therefore share the page steps.
    case platform::ScrollCode::PageUp: case platform::ScrollCode::Top: ShowPage(m.window, page - 2); break;
    case platform::ScrollCode::PageDown: case platform::ScrollCode::Bottom: ShowPage(m.window, page + 2); break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: ShowPage(m.window, m.scrollPosition); break;
    default: break;
  }
}

void OnKeyPreferences(const Message& m) {
  if (m.key == platform::key::kPageUp || m.key == platform::key::kUp) ShowPage(m.window, Report().page - 1);
  if (m.key == platform::key::kPageDown || m.key == platform::key::kDown) ShowPage(m.window, Report().page + 1);
}

// Paints from the stored figures without recomputing them. The title is refreshed here too, so it
// follows the page: page 1 takes string 475 + 1 = 476.
void OnPaintPreferences(WindowHandle w) {
  const PreferencesReportState& s = Report();
  platform::PaintInfo info;
  // Begin and end stay outside the test for figures, so a paint message is completed even when
  // there is nothing to draw.
  platform::Canvas canvas = platform::BeginPaint(w, info);
  if (s.block) {
    const services::ScreenFontSet& fonts = services::ShellState().fonts;
    canvas.SelectFont(fonts.fixedFont);
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
    platform::SetWindowTitle(w, services::LoadResString(kStrPreferencesCaption) + services::LoadResString(kStrFirstPageName + s.page));
    // Left and top keep their zero defaults. A nonzero top would send the texts through the print
    // engine instead of this canvas.
    ReportPageDevice device;
    device.canvas = &canvas;
    device.lineHeight = fonts.fixedLineHeight;
    device.charWidth = fonts.fixedCharWidth;
    DrawPreferencesReport(device, *s.block, s.page);
  }
  platform::EndPaint(w, info);
}

constexpr int kPrintPreferencesCommand = 1850;

// A false result means that neither this window nor the shared table knows the command, and the
// window procedure then gives the message to the default procedure.
bool OnPreferencesCommand(WindowHandle w, int id) {
  if (id != kPrintPreferencesCommand) return OnReportFrameCommand(w, id);
  PrintPreferencesReport(w);
  return true;
}

// The placement is saved first because it needs a live window. The main window is activated before
// the destruction, so that the system does not have to pick the next active window itself. The
// figures are freed later, by the Destroy message.
void OnClosePreferences(WindowHandle w) {
  services::SaveWindowPlacement(kPreferencesReportPlacementRecord, w);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(w);
}

// Cleanup hangs on Destroy rather than Close, so it also runs when the window goes away without a
// Close, for instance together with its parent.
void OnDestroyPreferences() {
  PreferencesReportState& s = Report();
  services::ForgetWorkWindow();
  s.block.reset();
  s.window = platform::kNoWindow;
  services::ShellState().currentCommandId = 0;
}

std::intptr_t ProgHorInfPreWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintPreferences(m.window); return 0;
    case Msg::VScroll: OnVerticalScroll(m); return 0;
    case Msg::KeyDown: OnKeyPreferences(m); return 0;
    // Only the sign of the wheel movement counts: a delta of 240 still moves one page.
    case Msg::MouseWheel: ShowPage(m.window, Report().page + (m.wheelDelta > 0 ? -1 : 1)); return 0;
    case Msg::Command: return OnPreferencesCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect:
      services::ShowMenuHelpInStatus(m);
      return 0;
    case Msg::RightButtonDown:
      if (ui::HoverTipShown().empty()) ui::ShowInfoTip(m.window, kFileTip, 0, m.point.x, m.point.y, 0);
      return 0;
    // Getting the focus points the shared help topic back at this report, as another window may
    // have set its own. The default procedure still has to see both messages.
    case Msg::Activate: case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kPreferencesReportCommand;
      return platform::DefaultProcedure(m);
    case Msg::Move: services::SaveWindowPlacement(kPreferencesReportPlacementRecord, m.window); return 0;
    case Msg::SysCommand:
      // Minimising is turned into minimising the main window. Returning 0 keeps the default
      // procedure from shrinking this window on its own.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: OnClosePreferences(m.window); return 0;
    case Msg::Destroy: OnDestroyPreferences(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterPreferencesReportClass() {
  return RegisterReportFrameClass(kPreferencesClass, ProgHorInfPreWndProc, kPreferencesMenu);
}

}  // namespace

// The pointer leads into the shared state, so it must not be kept past the window's destruction or
// the next opening. Null means there are no figures, and printing then stops at once.
const PreferencesReportBlock* ShownPreferencesReport() {
  const PreferencesReportState& s = Report();
  return s.block ? &*s.block : nullptr;
}

int PreferencesReportPage() { return Report().page; }

// The figures are built before the window is created, because a paint needs them. Each failure
// returns kNoWindow, and shell fields such as the accelerators and the current command are set
// only once the window exists.
WindowHandle OpenPreferencesReport() {
  services::ShellStateData& shell = services::ShellState();
  PreferencesReportState& s = Report();
  if (!RegisterPreferencesReportClass()) return platform::kNoWindow;
  s.block = BuildPreferencesReport();
  if (!s.block) return platform::kNoWindow;
  // With a single half day the report opens on that half's page, otherwise on page 0. The page is
  // assigned directly because ShowPage needs a window.
  s.page = LastPage() == 1 ? 1 : 0;
  // Read before creation, since later moves of the window overwrite this same record.
  const services::WindowPlacement place = services::ReadWindowPlacement(kPreferencesReportPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kPreferencesClass;
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleVScroll;
  // Saved positions are relative to the work area: origin (0, 40) and place (10, 20) with width
  // 600 give left 10, top 60, right 610. A width of 0 counts as no saved place.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  const WindowHandle w = platform::CreateAppWindow(spec);
  // Without a window no Destroy message will free the figures, so they are dropped here.
  if (w == platform::kNoWindow) {
    s.block.reset();
    return platform::kNoWindow;
  }
  s.window = w;
  platform::ScrollBarState bar;
  // Bar positions are page numbers, which lets the thumb position go straight to ShowPage.
  bar.maximum = LastPage();
  bar.position = s.page;
  platform::SetScrollBar(w, platform::ScrollBarKind::Vertical, bar);
  services::MakeWorkWindow(w, kPreferencesReportWindowKind);
  shell.workAccelerators = platform::LoadAcceleratorResource(kPreferencesClass);
  services::ResetWorkStatusHelp();
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  shell.helpContextId = kPreferencesReportCommand;
  shell.currentCommandId = kPreferencesReportCommand;
  return w;
}

// Must accept the same commands as OnPreferencesCommand.
bool PreferencesReportCommandBuilt(int id) { return id == kPrintPreferencesCommand || ReportFrameCommandBuilt(id); }

}  // namespace reports
