/*
 * Turns menu selections into help text in the work window's status bar. Each selection is reduced
 * to a string id, and the id shown last is remembered so that repeated messages don't rewrite the
 * same text.
 */
#include "app/services/work_status_help.h"

#include "app/services/message_boxes.h"
#include "app/services/shell_state.h"
#include "platform/controls.h"
#include "platform/menu.h"

namespace app {
namespace {

constexpr int kFileText = 556;
constexpr int kBlankText = 1480;
constexpr int kWindowKindWithoutPopupHelp = 40;

int& ShownId() {
  static int id = -1;
  return id;
}

// The id of a popup's help: its first command less one per popup level.
int PopupHelpId(platform::MenuHandle popup) {
  // A popup has no command id, so the search follows first entries down to a real command. If that
  // is 1000, the popup holding it gives 999 and the popup one level above gives 998. No popup
  // gives 0, which shows nothing.
  int depth = 1;
  while (popup != 0) {
    const int first = platform::MenuItemIdAt(popup, 0);
    if (first != -1) return first - depth;
    popup = platform::SubMenu(popup, 0);
    ++depth;
  }
  return 0;
}

}  // namespace

WorkStatusLinks& WorkStatus() {
  static WorkStatusLinks links;
  return links;
}

void ResetWorkStatusHelp() { ShownId() = -1; }

void ShowStatusText(int id) {
  if (id == ShownId()) return;
  ShownId() = id;
  std::string text;
  if (id == kFileText) {
    // Without the link the plain string 556 is shown.
    text = WorkStatus().fileStatusText ? WorkStatus().fileStatusText() : LoadResString(kFileText);
  } else {
    text = LoadResString(id);
  }
  const platform::WindowHandle bar = ShellState().workStatusBar;
  if (bar != platform::kNoWindow) platform::SetStatusText(bar, 0, text);
}

void ShowMenuHelpInStatus(const platform::Message& m) {
  if (m.menuFlags == platform::menuflag::kClosed) return;
  int id;
  if ((m.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    id = kFileText;
  } else if ((m.menuFlags & platform::menuflag::kPopup) != 0) {
    const bool noHelp = WorkStatus().currentWindowKind &&
                        WorkStatus().currentWindowKind() == kWindowKindWithoutPopupHelp;
    id = noHelp ? kBlankText : PopupHelpId(platform::SubMenu(m.menu, m.menuItem));
  } else {
    id = m.menuItem;
  }
  // Separators and popups without an id leave the present text standing.
  if (id < 1) return;
  if (id == 930 || id == 931) id += 1000;
  ShowStatusText(id);
}

}  // namespace app
