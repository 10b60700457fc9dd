/*
 * Closes the program down and deals with the auto-backup file, both at start-up and on exit.
 * Settings are written back first if asked for, then buffers and temporary files go, and the
 * windows are destroyed last.
 */
#include "app/shutdown.h"

#include <filesystem>

#include "app/app_state.h"
#include "app/file_strings.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/rename_file_dialog.h"
#include "services/shell_state.h"
#include "files/file_primitives.h"
#include "files/settings_file.h"
#include "model/undo/undo.h"
#include "platform/os.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kStrDeleteAutoBackup = 9;
constexpr int kStrRenameOrMove = 10;
constexpr int kStrCannotDelete = 228;

// Asks for a new name and moves the auto-backup there until the move works.
bool RenameAutoBackup(const std::string& path) {
  for (;;) {
    // An empty name ends the loop without moving the file; a failed move asks again.
    const std::string name = services::AskNewFileName(services::ShellState().mainWindow, path);
    if (name.empty()) return false;
    if (files::RenameFileChecked(path, files::WithExtension(name, ".tod")) == 0) return true;
  }
}

}  // namespace

// True means that no backup is left at the path, or that none was found. On exit the file is
// deleted without a question, while at start-up the user may send it to the recycle bin, rename it
// or keep it, and keeping it returns false.
bool AutoBackupCheck(bool atStartUp) {
  const std::string& path = AppState().autoBackupPath;
  std::error_code error;
  // The error code form of exists doesn't throw, and a failed look-up counts as no file.
  if (path.empty() || !std::filesystem::exists(path, error)) return true;
  if (!atStartUp) {
    if (platform::DeleteFileAt(path)) return true;
    services::ShowErrorById(kStrCannotDelete);
    return false;
  }
  if (services::AskYesNoWithLines(kStrDeleteAutoBackup, services::kStyleQuestion | services::kStyleSecondDefault, kStrFileExists, path) ==
      platform::kAnswerYes) {
    return platform::DeleteFileToRecycleBin(path);
  }
  if (services::AskYesNoWithLines(kStrRenameOrMove, services::kStyleQuestion, 0, path) != platform::kAnswerYes) return false;
  return RenameAutoBackup(path);
}

void ShutDown(ShutDownFrom from) {
  auto& state = AppState();
  // Has to come before CloseSettingsFile below.
  if (from == ShutDownFrom::WriteBack && files::SettingsFileOpen()) files::WriteBackSettings();
  if (from != ShutDownFrom::CloseOnly) {
    model::FreeUndoBuffers();
    services::RemovePreviewFiles();
    if (!state.temporaryPath.empty()) {
      std::error_code error;
      // The error is ignored, so a file that can't be removed doesn't stop the shutdown.
      std::filesystem::remove(state.temporaryPath, error);
    }
    AutoBackupCheck(false);
  }
  files::CloseSettingsFile();
  // A reference, so that the reset below clears the shared handle itself.
  platform::WindowHandle& modeless = services::ShellState().modelessDialog;
  if (platform::WindowExists(modeless)) platform::DestroyAppWindow(modeless);
  modeless = platform::kNoWindow;
  const platform::WindowHandle main = services::ShellState().mainWindow;
  if (platform::WindowExists(main)) platform::DestroyAppWindow(main);
  services::ShellState().mainWindow = platform::kNoWindow;
  services::ShellState().mainStatusBar = platform::kNoWindow;
}

}  // namespace app
