#pragma once
// The tool bar of a work window: its buttons over the window's image strip,
// shown and with tips by two preference bytes, and the tip of each button.
#include <span>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace services {

struct WorkToolButton {
  int command;  // 0 for a separator
  int image;
  int tip;      // string id
};

// Makes the bar, shows it and activates its tips as the two preference
// bytes say; without a bar both bytes are cleared.
platform::WindowHandle CreateWorkToolBar(platform::WindowHandle window, int id, std::string_view strip,
                                         std::span<const WorkToolButton> buttons, int shownPreference,
                                         int tipsPreference);
// The tip string of the button of the command, at most 78 characters; empty
// for any other command.
std::string WorkToolTip(std::span<const WorkToolButton> buttons, int command);
// "Ver barra de herramientas" and "Tooltips barra": the preference byte
// flips, the bar shows or hides, its tips go on or off.
void ToggleWorkToolBar(platform::WindowHandle bar, int shownPreference);
// Whether the bar takes its room at the top of the window: by its preference,
// so that a window laid out before it is first shown leaves the room too.
bool WorkToolBarShown(platform::WindowHandle bar, int shownPreference);
void ToggleWorkToolBarTips(platform::WindowHandle bar, int tipsPreference);

}  // namespace services
