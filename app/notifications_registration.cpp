#include "app/notifications_registration.h"

#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/status_help.h"
#include "app/ui_links.h"
#include "app/undo_dialog.h"
#include "files/files.h"
#include "files/notifications.h"
#include "generator/generator.h"
#include "model/lists/block_lessons.h"
#include "model/notifications.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kMainTimerId = 1;

// The day tables set the main window's periodic timer (whose ticks need no
// action).
void SetMainTimer(int intervalMs) {
  if (services::ShellState().mainWindow != platform::kNoWindow) {
    platform::StartTimer(services::ShellState().mainWindow, kMainTimerId, intervalMs);
  }
}

// The recent-files items of the main menu (or of the work window's menu)
// follow the list in the settings file.
void SetRecentFileItem(int mode, int entry, const std::string& text, bool enabled) {
  constexpr int kWorkWindowMenuMode = 2;
  const platform::MenuHandle menu = mode == kWorkWindowMenuMode
                                        ? services::ShellState().workMenu
                                        : platform::WindowMenu(services::ShellState().mainWindow);
  if (menu == 0) return;
  const auto item = platform::MenuItemRef::Id(kFirstRecentFileCommand + entry);
  platform::SetMenuItemText(menu, item, text);
  platform::EnableMenuItem(menu, item, enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
}

// A timetable brought its list font (a blank record keeps the program's).
void TakeListFontFromHeader() {
  const auto& stored = files::TimetableFile().header.screenFont;
  if (std::all_of(stored.begin(), stored.end(), [](std::uint8_t b) { return b == 0; })) return;
  std::copy(stored.begin(), stored.end(), services::ShellState().fonts.listFontRecord.begin());
  ui::ApplyListFont();
}

// The block number of the teachers' assignment run, over the main window.
void DrawBlockProgress() {
  model::DrawBlockNumberLabel();
  const int block = model::CurrentBlockNumber();
  if (model::IsValidBlock(block)) model::DrawBlockNumber(block);
}

void RegisterModelNotifications() {
  model::Notifications().setMainTimer = SetMainTimer;
  InstallUndoOuterSections();
  generator::RegisterEngineServices();
}

void RegisterFileNotifications() {
  auto& n = files::Notifications();
  n.headerBlocksChanged = TakeListFontFromHeader;
  n.fileStatusChanged = UpdateFileStatus;
  n.setRecentFileItem = SetRecentFileItem;
}

void RegisterServiceNotifications() {
  auto& n = services::Notifications();
  n.currentWindowKind = [] { return AppState().currentWindowKind; };
  n.fileStatusText = BuildFileStatusText;
  n.drawBlockProgress = DrawBlockProgress;
}

}  // namespace

void RegisterNotifications() {
  RegisterModelNotifications();
  RegisterFileNotifications();
  RegisterServiceNotifications();
  LinkUiServices();
}

}  // namespace app
