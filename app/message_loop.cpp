#include "app/message_loop.h"

#include "app/app_state.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/secondary_window.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "ui/notes_editor.h"

namespace app {
namespace {

// A modeless dialog gets the first look at the keys meant for it.
bool ModelessDialogFirst(const platform::Message& message) {
  const platform::WindowHandle dialog = services::ShellState().modelessDialog;
  return dialog != platform::kNoWindow && platform::WindowExists(dialog) &&
         platform::TopLevelOf(message.window) == dialog;
}

// A key the user pressed in the main window itself (its tool bar and status
// bar included) while a work window is open.
bool PressedInMainWindow(const platform::Message& key) {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  return key.window != platform::kNoWindow && main != platform::kNoWindow && platform::TopLevelOf(key.window) == main;
}

// A main-menu key (with Control or Alt) pressed in one of the program's own
// windows, not in a standard control such as an edit field, whose own
// Control keys stay its own.
bool MainMenuKeyInOwnWindow(const platform::Message& key) {
  return (key.modifiers & (platform::mod::kControl | platform::mod::kAlt)) != 0 && key.window != platform::kNoWindow &&
         platform::WindowClassRegistered(platform::ClassNameOf(key.window)) &&
         platform::AcceleratorMatches(AppState().mainAccelerators, key);
}

}  // namespace

platform::AcceleratorChoice ChooseAccelerator(const platform::Message& key) {
  const auto& app = AppState();
  const auto& shell = services::ShellState();
  if (app.printPreview != platform::kNoWindow) return {};
  if ((shell.viewFlags & 1) != 0) return {ui::NotesEditorAccelerators(), shell.notesEditor};
  platform::WindowHandle sideFrame = platform::kNoWindow;
  const platform::AcceleratorHandle sideKeys = services::SideFrameAccelerators(key.window, sideFrame);
  if (sideKeys != platform::kNoAccelerators) return {sideKeys, sideFrame};
  if (shell.workWindow != platform::kNoWindow) {
    // The main menu's keys pressed in the main window open their own windows
    // (closing the work window first); its other keys still reach the work
    // window.
    if (PressedInMainWindow(key) && platform::AcceleratorMatches(app.mainAccelerators, key)) {
      return {app.mainAccelerators, shell.mainWindow};
    }
    const platform::WindowHandle target = shell.singleElementDataWindow != platform::kNoWindow
                                              ? shell.singleElementDataWindow
                                              : services::FrontWorkWindow();
    if (shell.workAccelerators != platform::kNoAccelerators && platform::AcceleratorMatches(shell.workAccelerators, key)) {
      return {shell.workAccelerators, target};
    }
    // The main menu's keys that the work window does not use reach the main
    // menu from the work window too, where the user's keyboard is.
    if (MainMenuKeyInOwnWindow(key)) return {app.mainAccelerators, shell.mainWindow};
    if (shell.workAccelerators == platform::kNoAccelerators) return {};
    return {shell.workAccelerators, target};
  }
  return {app.mainAccelerators, shell.mainWindow};
}

int RunMessageLoop() {
  platform::MainLoopHooks hooks;
  hooks.firstLook = ModelessDialogFirst;
  hooks.chooseAccelerator = ChooseAccelerator;
  return platform::RunMainLoop(hooks);
}

}  // namespace app
