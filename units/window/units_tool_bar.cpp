// The tool bar of the units window: 31 buttons over the fifteen standard
// images and the twenty of its own strip, with their tips.
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_tool_bar.h"
#include "units/window/units_window.h"

namespace units {
namespace {

// Builds the tool bar of the units window from one table, which also supplies the tips. The
// preferences decide the check marks of its two menu items. Creation stores the bar in the window
// state first, then lays out the window and brings the menu up to date.
constexpr const char* kStrip = "units_tool_bar";
constexpr int kCmdToolBar = 1037;
constexpr int kCmdToolBarTips = 1038;
constexpr int kCmdViewTimetable = 1161;
constexpr int kStrViewTimetable = 3224;
// Each row holds a command, an image index and the string id of its tip; the five {0, -1, 0} rows
// are gaps between groups. Images 0 to 14 are the standard ones, so 15 is the first of the strip
// and 34 its last.
constexpr services::WorkToolButton kButtons[] = {
    {1201, 7, 3200},  {1004, 8, 3201},  {1384, 14, 3230}, {0, -1, 0},       {1391, 5, 3231},  {1392, 15, 3260},
    {1399, 3, 3233},  {0, -1, 0},       {3402, 16, 3234}, {3403, 17, 3235}, {3404, 18, 3236}, {3405, 19, 3237},
    {1374, 20, 3238}, {1375, 21, 3239}, {0, -1, 0},       {1452, 12, 3240}, {1376, 22, 3261}, {1453, 23, 3241},
    {1450, 24, 3262}, {1456, 25, 3242}, {0, -1, 0},       {1459, 26, 3243}, {1462, 27, 3263}, {1463, 28, 3247},
    {1470, 29, 3248}, {0, -1, 0},       {1481, 30, 3264}, {1482, 31, 3265}, {1483, 32, 3266}, {1495, 33, 3267},
    {1490, 34, 3250}};

void CheckItem(int id, bool on) {
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(id), on);
}

}  // namespace

void CreateUnitsToolBar() {
  UnitsWindowState& w = UnitsWindow();
  w.toolBar = services::CreateWorkToolBar(w.window, kToolBarId, kStrip, kButtons, pref::kToolBarShown, pref::kToolBarTips);
  const platform::Rect client = platform::ClientRect(w.window);
  // The client size has not changed, so the layout is called directly to make place for the bar.
  LayoutUnitsWindow({client.Width(), client.Height()});
  CheckToolBarMenuItems();
  UpdateUnitsMenuState();
}

void CheckToolBarMenuItems() {
  CheckItem(kCmdToolBar, services::pref::Byte(pref::kToolBarShown) != 0);
  CheckItem(kCmdToolBarTips, services::pref::Byte(pref::kToolBarTips) != 0);
}

// This command has no row in kButtons, so its tip is loaded by its own string id.
std::string UnitsToolTipText(int command) {
  return command == kCmdViewTimetable ? services::LoadResString(kStrViewTimetable) : services::WorkToolTip(kButtons, command);
}

}  // namespace units
