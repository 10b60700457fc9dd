#pragma once
// The main window (class ProgHorTod): the frame of the program with the main
// menu, the tool bar and the status bar; every module opens beside it as the
// one work window.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"
#include "services/shell_state.h"

namespace app {

constexpr const char* kMainWindowClass = "ProgHorTod";
constexpr int kMainStatusBarId = 26000;

// The main window, once created (kNoWindow before).
inline platform::WindowHandle MainWindow() { return services::ShellState().mainWindow; }

std::intptr_t ProgHorTodWndProc(const platform::Message& message);

// Sends a window the Close message (it may refuse).
void SendCloseMessage(platform::WindowHandle window);

// Asks the work window to close; returns the work window that remains
// (kNoWindow when none is left open).
platform::WindowHandle CloseWorkWindow();

// Greys the main-menu commands whose data or subsystem are missing.
void UpdateMainMenuState();
void UpdateMainMenuChecks();

// Records 0 to 43 of the window positions back to their defaults.
void ResetWindowPlacements(bool maximised);
void UpdateWorkAreaOrigin();
// The size the work windows take by default: the main window's width (its
// client width when maximised) by the height below the tool bar.
platform::Size DefaultWorkAreaSize();

// Registers the commands the shell carries out itself.
void RegisterShellCommands();

// Shows which of the data and the environment have been modified.
void ShowModifiedState();

}  // namespace app
