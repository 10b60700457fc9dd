/*
 * Asks which of three timetables to keep and turns the pressed button into a number from 0 to 2.
 * AskTimetableTypeAfterPlacing runs the box modally and hands lastDifficult over as the creation
 * parameter; the dialog procedure reads it on Create and ends the box with the number.
 */
#include "runs/place_change_dialogs.h"

#include <algorithm>
#include <cstdint>

#include "platform/dialog.h"
#include "platform/message.h"
#include "runs/dialog_ids.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr int kLastDifficultButton = 104;
constexpr int kCurrentButton = 103;
constexpr int kMaxTimetableChoice = 2;
constexpr int kPlaceChangeHelpContext = 31158;

std::intptr_t PideTipoHorario1DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::ShellState().helpContextId = kPlaceChangeHelpContext;
      services::CentreDialog(m.window);
      // The button of choice 2 is enabled only when the caller offers that timetable.
      platform::EnableItem(m.window, kLastDifficultButton, m.createParam != 0);
      return 1;
    case platform::Msg::Command:
      // Closing the box keeps the best timetable, as "hor_minp" does.
      if (m.commandId == 1 || m.commandId == kCancel) platform::EndDialog(m.window, 0);
      if (m.commandId == kCurrentButton) platform::EndDialog(m.window, 1);
      if (m.commandId == kLastDifficultButton) platform::EndDialog(m.window, 2);
      if (m.commandId == services::kHelpCommand) services::ShowContextHelp(m.window);
      return 1;
    default: return 0;
  }
}

}  // namespace

int AskTimetableTypeAfterPlacing(bool lastDifficult) {
  const int result = services::RunDialogInModalLevel("PideTipoHorario1", services::ShellState().mainWindow,
                                                     PideTipoHorario1DlgProc, lastDifficult ? 1 : 0);
  // A result outside the range still becomes a valid choice: -1 gives 0, the best timetable, and 5
  // would give 2.
  return std::clamp(result, 0, kMaxTimetableChoice);
}

}  // namespace runs
