/*
 * Connects the subsystems through tables of functions instead of direct calls. Links() holds what
 * the shell calls in the files and undo code, while the file events and model notifications carry
 * calls back up to the menus, status bar and timer. LinkSubsystems fills them all and must run
 * before anything relies on a link.
 */
#include "app/subsystem_links.h"

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/status_help.h"
#include "app/ui_links.h"
#include "app/undo_dialog.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "model/notifications.h"
#include "model/undo/undo.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace app {
namespace {

// The recent-files items of the main menu follow the list in the settings file.
void SetRecentFileItem(int mode, int entry, const std::string& text, bool enabled) {
  // Mode 2 addresses the work window's menu, any other mode the main window's.
  constexpr int kWorkWindowMenuMode = 2;
  const platform::MenuHandle menu = mode == kWorkWindowMenuMode
                                        ? services::ShellState().workMenu
                                        : platform::WindowMenu(services::ShellState().mainWindow);
  if (menu == 0) return;
  // Entries count from 0: entry 4 is command 2204.
  const auto item = platform::MenuItemRef::Id(kFirstRecentFileCommand + entry);
  platform::SetMenuItemText(menu, item, text);
  platform::EnableMenuItem(menu, item, enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

void LinkFiles() {
  auto& links = Links();
  links.openTimetableFile = files::OpenTimetableFile;
  links.askSaveChanges = files::AskSaveChanges;
  links.chooseDataFile = files::ChooseDataFile;
  // The link takes the path first and LoadDataFile the kind first, so the arguments are swapped
  // here.
  links.loadDataFile = [](const std::string& path, int kind) { return files::LoadDataFile(kind, path); };
  links.openRecentFile = [](int entry, bool report) {
    return files::OpenRecentFile(services::ShellState().mainWindow, entry, report);
  };
  links.recentFilePath = files::RecentFilePath;
  links.fillRecentFilesMenu = [] { files::RecentFileList(1); };
  auto& events = files::FileEvents();
  events.fileStatusChanged = UpdateFileStatus;
  events.setRecentFileItem = SetRecentFileItem;
}

void LinkUndo() {
  auto& links = Links();
  links.allocateUndoBuffers = [] {
    InstallUndoOuterSections();
    model::AllocateUndoBuffers();  // reports a failure itself; the start goes on
  };
  links.resetUndoSnapshots = model::ResetUndoSnapshots;
  links.freeUndoBuffers = model::FreeUndoBuffers;
  // A negative age in slot 0 means that there is no snapshot.
  links.undoSnapshotExists = [] { return model::UndoSlot(0).age >= 0; };
  RegisterCommandAction(3313, [](int) {
    // A negative result skips the repaint; zero or more redraws the main window.
    if (UndoChangesCommand(services::ShellState().mainWindow) >= 0) {
      platform::InvalidateWindow(services::ShellState().mainWindow);
    }
  });
}

// The model's calls upwards: the main menu follows the data, and the day
// tables set the main window's periodic timer (whose ticks need no action).
void LinkModel() {
  constexpr int kMainTimerId = 1;
  auto& n = model::Notifications();
  n.updateMainMenuState = UpdateMainMenuState;
  n.setMainTimer = [](int intervalMs) {
    // A request made before the main window exists is dropped, not kept for later.
    if (services::ShellState().mainWindow != platform::kNoWindow) {
      platform::StartTimer(services::ShellState().mainWindow, kMainTimerId, intervalMs);
    }
  };
}

}  // namespace

SubsystemLinks& Links() {
  // Built at the first call and shared by all callers, so it is ready whatever the order of static
  // initialisation.
  static SubsystemLinks links;
  return links;
}

void LinkSubsystems() {
  LinkModel();
  LinkFiles();
  LinkUndo();
  LinkUiServices();
  RegisterShellCommands();
}

}  // namespace app
