/*
 * Posts a command id to the main window, without waiting for it to be carried out.
 */
#include "services/main_window_command.h"

#include "platform/message.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace services {

void PostMainWindowCommand(int id) { platform::PostMsg(ShellState().mainWindow, platform::CommandMessage(id)); }

}  // namespace services
