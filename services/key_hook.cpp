/*
 * Looks at key presses before dialogs and menus handle them and turns some into commands posted to
 * a window. MessageFilterHook receives them once installed; its result decides whether the key
 * goes on to its normal target.
 */
#include "services/key_hook.h"

#include "services/help.h"
#include "services/shell_state.h"
#include "platform/window.h"

namespace services {
namespace {

namespace key = platform::key;

bool IsListLayoutKey(int code) {
  return code == key::kLeft || code == key::kUp || code == key::kRight || code == key::kDown ||
         code == key::kEnd;
}

// F3 and F10 are left out, and F1 is handled separately.
bool IsPostedFunctionKey(int code) {
  return code == key::kF2 || (code >= key::kF4 && code <= key::kF9) || code == key::kF11 ||
         code == key::kF12;
}

// Posting lets the command run later from the message queue, not inside the filter.
void PostCommand(platform::WindowHandle window, int commandId) {
  platform::PostMsg(window, platform::CommandMessage(commandId));
}

}  // namespace

bool MessageFilterHook(platform::KeyFilterContext context, const platform::Message& message) {
  if (message.id != platform::Msg::KeyDown) return false;
  const auto& state = ShellState();
  if (message.key == key::kF1) {
    // This comes before the dialog checks, so F1 works in any context, with or without an active
    // dialog.
    if (state.mainWindow != platform::kNoWindow) PostCommand(state.mainWindow, kHelpCommand);
    return false;
  }
  const platform::WindowHandle dialog = state.activeDialog;
  // The remaining keys need a live, enabled dialog; a disabled one gets no commands.
  if (context != platform::KeyFilterContext::Dialog || dialog == platform::kNoWindow ||
      !platform::WindowExists(dialog) || !platform::WindowEnabled(dialog)) {
    return false;
  }
  const unsigned ctrlShift = platform::mod::kControl | platform::mod::kShift;
  // Comparing with the whole mask demands both modifiers, not just one of them.
  if ((message.modifiers & ctrlShift) == ctrlShift && IsListLayoutKey(message.key)) {
    // End gives the plain layout command, the arrows 31000 plus their key code.
    PostCommand(dialog, message.key == key::kEnd ? kKeyCommandBase : KeyCommand(message.key));
    return true;
  }
  if (IsPostedFunctionKey(message.key)) PostCommand(dialog, KeyCommand(message.key));
  return false;
}

void InstallMessageFilterHook() { platform::SetKeyFilter(MessageFilterHook); }

void RemoveMessageFilterHook() { platform::SetKeyFilter(nullptr); }

}  // namespace services
