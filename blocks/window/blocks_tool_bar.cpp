// The tool bar of the blocks window: 35 positions over the fifteen standard
// images and the 22 of its own strip, with their tips.
#include "blocks/window/blocks_window.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_tool_bar.h"

namespace blocks {
namespace {

// Builds the tool bar of the blocks window from one constant table and keeps two menu check marks
// in step with the stored preferences. CreateBlocksToolbar leaves the bar's handle in the shared
// window state, where both toggles find it. A toggle goes through the shared tool bar service
// first and re-reads the preferences afterwards, so the marks follow the stored result.
constexpr const char* kStrip = "blocks_tool_bar";
constexpr int kCmdToolBar = 1037;
constexpr int kCmdToolBarTips = 1038;
// Images 15 to 36 are the window's own strip, following the fifteen standard ones, so command 1262
// with 15 takes the strip's first. The {0, -1, 0} rows carry no command but count towards the 35.
constexpr services::WorkToolButton kButtons[] = {
    {1201, 7, 3200},   {1004, 8, 3201},   {1254, 14, 3230},  {0, -1, 0},        {1261, 5, 3231},
    {1262, 15, 3232},  {1399, 3, 3233},   {0, -1, 0},        {3515, 16, 3234},  {3516, 17, 3235},
    {3517, 18, 3236},  {3518, 19, 3237},  {1374, 20, 3238},  {1375, 21, 3239},  {0, -1, 0},
    {1791, 12, 3240},  {1792, 22, 3241},  {1795, 23, 3242},  {0, -1, 0},        {1311, 24, 3243},
    {1316, 25, 3244},  {1313, 26, 3245},  {1314, 27, 3246},  {1315, 28, 3247},  {1309, 29, 3248},
    {0, -1, 0},        {1329, 30, 3249},  {1330, 31, 3250},  {0, -1, 0},        {2574, 32, 3251},
    {6670, 33, 3252},  {10766, 34, 3253}, {14862, 35, 3254}, {0, -1, 0},        {3565, 36, 3255}};
static_assert(sizeof(kButtons) / sizeof(kButtons[0]) == 35);

void CheckItem(int id, bool on) {
  platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(id), on);
}

}  // namespace

// The window must already exist. The handle is stored before the menu state is refreshed, because
// that refresh also covers the tool bar's commands.
void CreateBlocksToolbar() {
  BlocksWindowState& w = BlocksWindow();
  w.toolBar = services::CreateWorkToolBar(w.window, kToolBarId, kStrip, kButtons, pref::kToolBarShown, pref::kToolBarTips);
  CheckToolbarMenuItems();
  UpdateBlockMenuState();
}

void CheckToolbarMenuItems() {
  CheckItem(kCmdToolBar, services::pref::Byte(pref::kToolBarShown) != 0);
  CheckItem(kCmdToolBarTips, services::pref::Byte(pref::kToolBarTips) != 0);
}

std::string BlocksToolTipText(int command) { return services::WorkToolTip(kButtons, command); }

// Showing or hiding the bar changes the room left for the rest, hence the new layout, which the
// tips' toggle does without.
void ToggleBlocksToolBar() {
  services::ToggleWorkToolBar(BlocksWindow().toolBar, pref::kToolBarShown);
  CheckToolbarMenuItems();
  RelayoutBlocksWindow();
}

void ToggleBlocksToolBarTips() {
  services::ToggleWorkToolBarTips(BlocksWindow().toolBar, pref::kToolBarTips);
  CheckToolbarMenuItems();
}

}  // namespace blocks
