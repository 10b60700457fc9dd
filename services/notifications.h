#pragma once
// The calls from the shell services up to the layers above them. The main
// window registers them at start-up (app/notifications_registration.cpp); an
// unregistered notification falls back as its comment says.
#include <functional>
#include <string>

namespace services {

struct ServiceNotifications {
  // Registered by the main window: the kind of the window in use (40: a
  // window whose popups have no status-line help). Unregistered: none is 40.
  std::function<int()> currentWindowKind;
  // Registered by the main window: "Archivo: " with the current file, shown
  // for string 556 in a work window's status line. Unregistered: the label
  // alone.
  std::function<std::string()> fileStatusText;
  // Registered by the main window for the run panel: the block number of
  // run mode 16, drawn over the main window when it has painted.
  // Unregistered: nothing is drawn.
  std::function<void()> drawBlockProgress;
  // Registered by the main window: the undo command over the work window;
  // the restored age, negative when nothing was restored. Unregistered:
  // nothing is restored.
  std::function<int()> undoChanges;
  // Registered by the main window: whether a main-menu command has a window
  // or an action to run. Unregistered: none has.
  std::function<bool(int command)> mainCommandAvailable;
  // Registered by the main window for the settings file: writes record n of
  // the print font table back. Unregistered: the record stays in memory.
  std::function<void(int index)> writePrintFont;
};

ServiceNotifications& Notifications();

}  // namespace services
