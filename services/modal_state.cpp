#include "services/modal_state.h"

#include <cassert>

#include "services/polling.h"
#include "services/secondary_window.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "platform/window.h"

namespace services {
namespace {

// The open levels are counted in the bits below the run bit, so nested
// dialogs deeper than eight are still counted and closed one by one.
constexpr std::uint32_t kLevelCount = 0x7FFFFFFF;

void EnableIfExists(platform::WindowHandle window, bool enabled) {
  if (window != platform::kNoWindow) platform::SetWindowEnabled(window, enabled);
}

void LeaveOneLevel() {
  auto& state = ShellState();
  if ((state.modalWord & kLevelCount) != 0) --state.modalWord;
  if ((state.modalWord & kLevelCount) != 0) return;
  if ((state.modalWord & kModalRunBit) != 0) NoteRunWaitEnds();
  // The single-element data window or the secondary window, while one is
  // open, is the only window enabled again.
  for (const platform::WindowHandle only : {state.singleElementDataWindow, SecondaryWindow()}) {
    if (only == platform::kNoWindow) continue;
    EnableIfExists(only, true);
    return;
  }
  EnableIfExists(state.mainWindow, true);
  EnableIfExists(state.notesEditor, true);
  EnableIfExists(state.workWindow, true);
  EnableSideFrames(true);
}

}  // namespace

void EnterModalState() {
  auto& state = ShellState();
  assert((state.modalWord & kLevelCount) != kLevelCount);
  // A run waits for the user while its first modal level is open.
  if ((state.modalWord & kLevelCount) == 0 && (state.modalWord & kModalRunBit) != 0) NoteRunWaitBegins();
  ++state.modalWord;
  if (state.currentCommandId != 0) state.helpContextId = state.currentCommandId;
  EnableIfExists(state.mainWindow, false);
  EnableIfExists(state.notesEditor, false);
  EnableIfExists(state.workWindow, false);
  EnableSideFrames(false);
  EnableIfExists(state.singleElementDataWindow, false);
  EnableIfExists(SecondaryWindow(), false);
}

void LeaveModalState() {
  LeaveOneLevel();
  ShellState().activeDialog = platform::kNoWindow;
}

void LeaveModalStateKeepDialog() { LeaveOneLevel(); }

namespace {

// One modal level around the dialog; a help topic given (not 0) is set once
// the level is open.
int RunInLevel(std::string_view templateName, platform::WindowHandle owner, platform::DialogProcedure procedure,
               std::intptr_t param, int helpContext) {
  EnterModalState();
  if (helpContext != 0) ShellState().helpContextId = helpContext;
  const int result = platform::RunModalDialog(templateName, owner, procedure, param);
  LeaveModalState();
  return result;
}

}  // namespace

int RunDialogInModalLevel(std::string_view templateName, platform::WindowHandle owner,
                          platform::DialogProcedure procedure, std::intptr_t param) {
  return RunInLevel(templateName, owner, procedure, param, 0);
}

int RunDialogWithHelp(std::string_view templateName, platform::WindowHandle owner, platform::DialogProcedure procedure,
                      int helpContext, std::intptr_t param) {
  return RunInLevel(templateName, owner, procedure, param, helpContext);
}

int ModalDepth() { return static_cast<int>(ShellState().modalWord & kLevelCount); }

void CloseModelessDialog() {
  constexpr int kCancelCommand = 2;
  const platform::WindowHandle modeless = ShellState().modelessDialog;
  if (modeless == platform::kNoWindow || !platform::WindowExists(modeless)) return;
  platform::SendMsg(modeless, platform::CommandMessage(kCancelCommand));
}

}  // namespace services
