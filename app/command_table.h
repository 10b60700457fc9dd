#pragma once
// The main menu's commands: the guards each one runs first (close the work
// window, check the data, ask for the centre name ...), the command id kept
// while it runs, and its action. Actions of subsystems not linked in are
// missing: such a command does nothing and its menu item stays greyed.
#include <functional>
#include <string_view>
#include <vector>

namespace app {

using CommandAction = std::function<void(int id)>;

// Menu commands of the recent files, entry 0 to 9.
constexpr int kFirstRecentFileCommand = 2200;
constexpr int kLastRecentFileCommand = 2209;

// Guards, in the order a command runs them:
//   r  take the reopen command (re-sent after the action)
//   c  close the work window (the command stops when it stays open)
//   m  the current command id holds the command's cmd value while it runs
//   n  the centre name is not blank, or the user goes on without it
//   g  subjects and groups exist     o  ... and units or blocks
//   b  ... and blocks                u  ... and units
struct CommandSpec {
  int id = 0;
  std::string_view guards;
  int cmd = 0;
};

// The spec of a command; nullptr for an id that is no main-menu command.
const CommandSpec* FindCommandSpec(int id);

// The help topics the commands' dialogs open: their cmd values.
std::vector<int> CommandHelpTopics();

void RegisterCommandAction(int id, CommandAction action);
bool CommandAvailable(int id);

// Runs the command as the main window's dispatch does.
void DispatchCommand(int id);

}  // namespace app
