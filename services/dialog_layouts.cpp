/*
 * Stores each dialog's layout choice as a bit of a preference and runs the dialog in the template
 * that bit selects.
 */
#include "services/dialog_layouts.h"

#include <string>

#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace services {

bool InSecondLayout(int layoutBit) {
  return pref::AnyBit(pref::kRoomAssignmentLayouts, static_cast<std::uint8_t>(layoutBit));
}

void ToggleSecondLayout(int layoutBit) { pref::ToggleBits(pref::kRoomAssignmentLayouts, static_cast<std::uint8_t>(layoutBit)); }

int RunDialogInLayouts(std::string_view name, int layoutBit, platform::DialogProcedure procedure, int param, bool& reopen) {
  EnterModalState();
  int result = param;
  do {
    // Cleared before each run, so the dialog has to ask again every time it wants to reopen.
    reopen = false;
    // The bit is read on each turn, so a toggle made while the dialog was open selects the other
    // template next.
    const std::string templateName = std::string(name) + (InSecondLayout(layoutBit) ? "1" : "");
    result = platform::RunModalDialog(templateName, ShellState().mainWindow, procedure, result);
  } while (reopen);
  LeaveModalState();
  return result;
}

}  // namespace services
