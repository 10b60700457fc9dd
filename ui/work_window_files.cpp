// The file menu items the units and blocks windows share.
#include "ui/work_window_files.h"

#include "files/files.h"
#include "platform/message.h"
#include "platform/window.h"
#include "services/shell_state.h"
#include "ui/notifications.h"

namespace ui {
namespace {

// The modes of the file dialog the shared items use.
enum DataFileMode { kDataFileOpen = 0, kDataFileSave = 1, kDataFileSaveAs = 3 };

}  // namespace

void OpenDataFileAndReopen(platform::WindowHandle owner, int kind, const std::function<void()>& reopen) {
  if (files::ChooseDataFile(owner, kind, kDataFileOpen) == 1) reopen();
}

void SaveDataFile(platform::WindowHandle owner, int kind, bool saveAs) {
  files::ChooseDataFile(owner, kind, saveAs ? kDataFileSaveAs : kDataFileSave);
}

void UndoChangesAndReopen(platform::WindowHandle owner, const std::function<void()>& reopen) {
  if (!Notifications().undoChanges) return;
  if (Notifications().undoChanges(owner) >= 0) reopen();
}

void QuitFromWorkWindow() {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(services::ShellState().mainWindow, close);
}

}  // namespace ui
