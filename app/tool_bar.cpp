#include "app/tool_bar.h"

#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kOpenImage = 7;     // of the standard images
constexpr int kSaveImage = 8;
constexpr int kFirstOwnImage = 15;

// The buttons after the two standard ones, 0 for a separator.
constexpr int kButtonCommands[] = {1005, 0,    1101, 1102, 1103, 1104, 0,    1106, 1107, 1108,
                                   1109, 0,    5226, 1125, 1128, 1129, 1131, 0,    1149, 1143,
                                   1144, 1147, 1168, 0,    1012, 1013, 1014, 1015, 1016, 0};

constexpr std::size_t kTipTextLimit = 78;

struct CommandTip {
  int command;
  int stringId;
};
// Tips of the buttons, and of a few commands that are not buttons.
constexpr CommandTip kTips[] = {
    {1002, 3200}, {1004, 3201}, {1005, 3202}, {1101, 3203}, {1102, 3204},  {1103, 3205}, {1104, 3206},
    {1106, 3207}, {1107, 3208}, {1108, 3209}, {1109, 3210}, {1122, 3211},  {5226, 3212}, {1125, 3213},
    {1128, 3214}, {1129, 3215}, {1131, 3225}, {1149, 3224}, {1143, 3216},  {1144, 3217}, {1147, 3218},
    {1168, 6267}, {1012, 3219}, {1013, 3220}, {1014, 3221}, {1015, 3222},  {1016, 3223}, {13436, 3226},
    {1157, 6272}, {1158, 6273}};

// Images of the strip the buttons skip: one before the placing commands,
// three before "Sustituciones".
int ImagesSkippedBefore(int command) {
  if (command == 5226) return 1;
  if (command == 1168) return 3;
  return 0;
}

}  // namespace

std::vector<platform::ToolButton> ToolBarButtons() {
  std::vector<platform::ToolButton> buttons{{kOpenImage, 1002, true}, {kSaveImage, 1004, true}};
  int image = kFirstOwnImage;
  for (int command : kButtonCommands) {
    if (command == 0) {
      buttons.push_back({-1, 0, true});
      continue;
    }
    image += ImagesSkippedBefore(command);
    buttons.push_back({image++, command, true});
  }
  return buttons;
}

std::string ToolTipText(int command) {
  for (const CommandTip& tip : kTips) {
    if (tip.command != command) continue;
    std::string text = services::LoadResString(tip.stringId);
    if (text.size() > kTipTextLimit) text.resize(kTipTextLimit);
    return text;
  }
  return {};
}

platform::WindowHandle CreateToolBar(platform::WindowHandle mainWindow) {
  const platform::WindowHandle bar = platform::CreateToolBar(mainWindow, kToolBarId, kToolBarStrip, ToolBarButtons(), true);
  if (bar == platform::kNoWindow) {
    services::pref::SetByte(services::pref::kToolBarShown, 0);
    services::pref::SetByte(kToolTipsPreference, 0);
  } else {
    platform::ShowWindowAs(bar, services::pref::Byte(services::pref::kToolBarShown) != 0 ? platform::ShowMode::ShowNoActivate
                                                                      : platform::ShowMode::Hide);
    // Tips stay on when either kind of tip is wanted at start.
    platform::ActivateToolBarTips(bar, services::pref::Byte(kToolTipsPreference) != 0);
  }
  AppState().toolBar = bar;
  UpdateWorkAreaOrigin();  // the work windows open below it
  UpdateMainMenuChecks();
  UpdateMainMenuState();
  return bar;
}

void ApplyToolBarTipsPreference() {
  const platform::WindowHandle bar = AppState().toolBar;
  if (bar != platform::kNoWindow) platform::ActivateToolBarTips(bar, services::pref::AnyBit(kToolTipsPreference, 1));
}

}  // namespace app
