#include "services/work_status_help.h"

#include <algorithm>
#include <optional>
#include <string>

#include "services/message_boxes.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "platform/controls.h"
#include "platform/menu.h"

namespace services {
namespace {

constexpr int kStrFileWritten = 16962;   // "Archivo escrito: "
constexpr int kStrFilesWritten = 16963;  // "Archivos escritos: "
constexpr int kStrFilesIn = 16964;       // " en "

constexpr int kBlankText = 1480;
constexpr int kWindowKindWithoutPopupHelp = 40;

// The text the work window's status bar shows from its help; none at first.
std::optional<std::string>& ShownText() {
  static std::optional<std::string> text;
  return text;
}

// The help goes to the work window's status bar; a report window without
// one shows its help in the status bar of the main window that owns it,
// whose own help then shows anew.
void ShowHelpText(const std::string& text) {
  ShellStateData& shell = ShellState();
  if (shell.workStatusBar == platform::kNoWindow) {
    shell.mainStatusHelpId = -1;
    SetStatusBarText(shell.mainStatusBar, text);
    return;
  }
  if (ShownText() == text) return;
  ShownText() = text;
  SetStatusBarText(shell.workStatusBar, text);
}

std::string StatusText(int id) {
  if (id != kStrFileLabel) return LoadResString(id);
  return Notifications().fileStatusText ? Notifications().fileStatusText() : LoadResString(kStrFileLabel);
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

void ResetWorkStatusHelp() { ShownText().reset(); }

void ShowStatusNotice(const std::string& text) {
  ShellStateData& shell = ShellState();
  // The notice stands where the file's status stands after a command, until
  // the next menu help replaces it.
  shell.mainStatusHelpId = kStrFileLabel;
  SetStatusBarText(shell.mainStatusBar, text);
  if (shell.workStatusBar == platform::kNoWindow) return;
  ShownText() = text;
  SetStatusBarText(shell.workStatusBar, text);
}

void ShowFilesWrittenNotice(const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return;
  if (files.size() == 1) {
    ShowStatusNotice(LoadResString(kStrFileWritten) + files.front().string());
    return;
  }
  ShowStatusNotice(LoadResString(kStrFilesWritten) + std::to_string(files.size()) + LoadResString(kStrFilesIn) +
                   files.front().parent_path().string());
}

void ShowStatusText(int id) { ShowHelpText(StatusText(id)); }

void ShowMenuHelpInStatus(const platform::Message& m) {
  int id;
  // A closing menu reports every flag, the system menu's among them: the
  // file comes back over the help of the last item.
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
  // The menu's own help first: the same id may name another command in
  // another window.
  const std::string own = platform::MenuHelpText(m.menu, id);
  ShowHelpText(own.empty() ? StatusText(id) : own);
}

}  // namespace services
