#pragma once
// The main window's flat tool bar with the tips of its buttons.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/types.h"

namespace app {

constexpr int kToolBarId = 25010;
// Preferences byte 87: bit 0 the tool bar's tips, bit 1 the tips of the runs.
constexpr int kToolTipsPreference = 87;

// Creates the tool bar on the main window, shows it by the preferences,
// switches its tips by them, and updates the main menu. Returns the bar
// (kNoWindow when it could not be made; both preferences are then cleared).
platform::WindowHandle CreateToolBar(platform::WindowHandle mainWindow);

// The tool bar's buttons in order, each with its image in the strip
// "main_tool_bar" (separators have no image).
constexpr const char* kToolBarStrip = "main_tool_bar";
std::vector<platform::ToolButton> ToolBarButtons();

// The tip of a command (at most 78 bytes); "" for a command without one.
std::string ToolTipText(int command);

// Switches the tool bar's tips by bit 0 of the tips preference (after the
// tips dialog changed it).
void ApplyToolBarTipsPreference();

}  // namespace app
