#include "app/subsystem_links.h"

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/status_help.h"
#include "app/services/shell_state.h"
#include "files/files.h"
#include "platform/menu.h"

namespace app {
namespace {

// The recent-files items of the main menu follow the list in the settings file.
void SetRecentFileItem(int mode, int entry, const std::string& text, bool enabled) {
  constexpr int kWorkWindowMenuMode = 2;
  const platform::MenuHandle menu = mode == kWorkWindowMenuMode
                                        ? ShellState().workMenu
                                        : platform::WindowMenu(ShellState().mainWindow);
  if (menu == 0) return;
  const auto item = platform::MenuItemRef::Id(2200 + entry);
  platform::SetMenuItemText(menu, item, text);
  platform::EnableMenuItem(menu, item, enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

void LinkFiles() {
  auto& links = Links();
  links.openTimetableFile = files::OpenTimetableFile;
  links.askSaveChanges = files::AskSaveChanges;
  links.chooseDataFile = files::ChooseDataFile;
  links.loadDataFile = [](const std::string& path, int kind) { return files::LoadDataFile(kind, path); };
  links.openRecentFile = [](int entry, bool report) {
    return files::OpenRecentFile(ShellState().mainWindow, entry, report);
  };
  links.recentFilePath = files::RecentFilePath;
  links.fillRecentFilesMenu = [] { files::RecentFileList(1); };
  auto& events = files::FileEvents();
  events.fileStatusChanged = UpdateFileStatus;
  events.setRecentFileItem = SetRecentFileItem;
}

}  // namespace

SubsystemLinks& Links() {
  static SubsystemLinks links;
  return links;
}

void LinkSubsystems() {
  LinkFiles();
  RegisterShellCommands();
}

}  // namespace app
