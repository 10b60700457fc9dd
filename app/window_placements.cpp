// Default window positions and the origin they are measured from.
#include "app/app_state.h"
#include "app/main_window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/work_window.h"

namespace app {
namespace {

constexpr int kPaneSplitRecord = 15;
constexpr int kPaneSplitWindowKind = 15;
constexpr int kLowerRecords[] = {38, 39};
constexpr int kLowerRecordsY = 40;
constexpr int kTwoListWidth = 470;

// Width of the main window's sizing frame: half the difference between its
// outer and client widths.
int FrameWidth(platform::WindowHandle main) {
  return (platform::WindowRect(main).Width() - platform::ClientRect(main).Width()) / 2;
}

int ClientTopOnScreen(platform::WindowHandle main) { return platform::ToScreen(main, platform::Point{0, 0}).y; }

// The room of the tool bar at the top of the main window's client area: its
// own height, whatever its buttons and font make it, so that the work windows
// open below it.
int ToolBarRoom() {
  const platform::WindowHandle bar = AppState().toolBar;
  return bar == platform::kNoWindow ? 0 : platform::ToolBarHeight(bar);
}

}  // namespace

void UpdateWorkAreaOrigin() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  platform::Point origin{platform::WindowRect(main).left, ClientTopOnScreen(main)};
  if (services::pref::Byte(services::pref::kToolBarShown) != 0) origin.y += ToolBarRoom();
  if (platform::IsMaximised(main)) origin.x += FrameWidth(main);
  services::ShellState().workAreaOrigin = origin;
}

platform::Size DefaultWorkAreaSize() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  const platform::Rect outer = platform::WindowRect(main);
  int width = outer.Width();
  if (platform::IsMaximised(main)) width -= 2 * FrameWidth(main);
  return {width, outer.bottom - (ClientTopOnScreen(main) + ToolBarRoom())};
}

void ResetWindowPlacements(bool maximised) {
  const platform::Size area = DefaultWorkAreaSize();
  const int width = area.width;
  const int height = area.height;
  const int oldSplitHeight = services::ReadWindowPlacement(kPaneSplitRecord).height;
  for (int k = 0; k < services::kMainWindowRecord; ++k) {
    services::WindowPlacement p;
    p.y = (k == kLowerRecords[0] || k == kLowerRecords[1]) ? kLowerRecordsY : 0;
    p.width = k == services::kTwoListWindowRecord ? kTwoListWidth : width;
    p.height = height;
    p.state = maximised ? 1 : 0;
    services::WriteWindowPlacement(k, p);
  }
  // The pane split of record 15 follows the new height.
  const int split = services::pref::Int16(services::pref::kPaneSplit);
  const bool scalable = oldSplitHeight != 0 && split != 0;
  const bool liveWindow = services::WorkWindowKind() == kPaneSplitWindowKind;
  services::pref::SetInt16(services::pref::kPaneSplit, (scalable || liveWindow) && oldSplitHeight != 0
                                       ? split * height / oldSplitHeight
                                       : height / 2);
}

}  // namespace app
