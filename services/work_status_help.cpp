#include "services/work_status_help.h"

#include <algorithm>

#include "services/message_boxes.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/menu.h"

namespace services {
namespace {

constexpr int kBlankText = 1480;
constexpr int kWindowKindWithoutPopupHelp = 40;

int& ShownId() {
  static int id = -1;
  return id;
}

// The id of a popup's help: its first command less one per popup level.
int PopupHelpId(platform::MenuHandle popup) {
  const PopupFirstCommand first = FirstCommandOfPopup(popup);
  return first.found ? first.id - first.depth : 0;
}

}  // namespace

PopupFirstCommand FirstCommandOfPopup(platform::MenuHandle popup) {
  for (int depth = 1; popup != platform::kNoMenu; ++depth) {
    const int first = platform::MenuItemIdAt(popup, 0);
    if (first != -1) return {true, first, depth};
    popup = platform::SubMenu(popup, 0);
  }
  return {};
}

int MenuSelectHelpId(const platform::Message& m, const MenuHelpRules& rules) {
  if (m.menuFlags == platform::menuflag::kClosed) return kMenuHelpClosed;
  if ((m.menuFlags & platform::menuflag::kSystemMenu) != 0) return kMenuHelpSystem;
  constexpr int kLowBits = 0x0FFF;
  if ((m.menuFlags & platform::menuflag::kPopup) == 0) return m.menuItem & kLowBits;
  const PopupFirstCommand first = FirstCommandOfPopup(platform::SubMenu(m.menu, m.menuItem));
  if (!first.found) return 0;
  const auto holds = [&](std::span<const int> ids) { return std::find(ids.begin(), ids.end(), first.id) != ids.end(); };
  if (holds(rules.blankFirsts)) return rules.blankId;
  if (holds(rules.ownHelpFirsts)) return first.id & kLowBits;
  return (first.id - first.depth) & kLowBits;
}

void SetStatusBarText(platform::WindowHandle bar, const std::string& text) {
  if (bar != platform::kNoWindow) platform::SetStatusText(bar, 0, text);
}

void ResetWorkStatusHelp() { ShownId() = -1; }

void ShowStatusText(int id) {
  if (id == ShownId()) return;
  ShownId() = id;
  std::string text;
  if (id == kStrFileLabel) {
    text = Notifications().fileStatusText ? Notifications().fileStatusText() : LoadResString(kStrFileLabel);
  } else {
    text = LoadResString(id);
  }
  SetStatusBarText(ShellState().workStatusBar, text);
}

void ShowMenuHelpInStatus(const platform::Message& m) {
  if (m.menuFlags == platform::menuflag::kClosed) return;
  int id;
  if ((m.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    id = kStrFileLabel;
  } else if ((m.menuFlags & platform::menuflag::kPopup) != 0) {
    const bool noHelp = Notifications().currentWindowKind &&
                        Notifications().currentWindowKind() == kWindowKindWithoutPopupHelp;
    id = noHelp ? kBlankText : PopupHelpId(platform::SubMenu(m.menu, m.menuItem));
  } else {
    id = m.menuItem;
  }
  if (id < 1) return;
  if (id == 930 || id == 931) id += 1000;
  ShowStatusText(id);
}

}  // namespace services
