/*
 * Runs small dialogs that each give back one int: a number with a comparison bit above it, or a
 * list position, and -1 for cancel or a failed dialog. The two number dialogs share one procedure
 * and a static range, which RunComparedNumber must fill before opening, as the procedure receives
 * only messages. Callers test for -1 first and then separate the number from its bits.
 */
#include "units/dialogs/criterion_number_dialogs.h"

#include <algorithm>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/shell_state.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kAtMostRadio = 500;
constexpr int kEqualRadio = 501;
constexpr int kAtLeastRadio = 502;
constexpr int kMaxElementNumber = 20;
constexpr int kPositionList = 200;
constexpr int kFirstPositionString = 12700;
constexpr int kPositionCount = 14;
constexpr int kTwoDigitsFrom = 10;

// The range and start of the open number dialog.
struct ComparedNumber {
  int top = 1;
  int initial = 1;
};

ComparedNumber& OpenComparedNumber() {
  // One range serves whichever number dialog is open, so two can't run at once.
  static ComparedNumber number;
  return number;
}

std::intptr_t OnCreateComparedNumber(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const ComparedNumber& n = OpenComparedNumber();
  // The last argument follows the digits of the top value: 2 for a top of 20, 1 for a top of 8.
  services::SetUpNumberField(dialog, services::kNumberEdit, 1, n.top, n.initial, n.top >= kTwoDigitsFrom ? 2 : 1);
  // Equal is preselected, the comparison that adds no bit to the result.
  platform::CheckRadioItem(dialog, kAtMostRadio, kAtLeastRadio, kEqualRadio);
  return 1;
}

void AcceptComparedNumber(WindowHandle dialog) {
  // Clamped again here, because accepting with the Enter key need not take the focus from the edit
  // field. A 5 with "at least" ends as 0x20005.
  int value = services::ClampedNumberField(dialog, services::kNumberEdit, 1, OpenComparedNumber().top, false);
  if (services::IsItemChecked(dialog, kAtMostRadio)) value |= kAtMostComparison;
  if (services::IsItemChecked(dialog, kAtLeastRadio)) value |= kAtLeastComparison;
  platform::EndDialog(dialog, value);
}

std::intptr_t ComparedNumberDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateComparedNumber(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: AcceptComparedNumber(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case services::kNumberEdit:
          if (m.notifyCode == platform::notify::kEditKillFocus) {
            // Corrects the field as soon as the focus leaves it, so the user sees the value that
            // will be taken.
            services::ClampNumberField(m.window, services::kNumberEdit, 1, OpenComparedNumber().top, false);
          }
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

int RunComparedNumber(const char* name, WindowHandle owner, ComparedNumber number) {
  OpenComparedNumber() = number;
  const int result = services::RunDialogInModalLevel(name, owner, ComparedNumberDlgProc);
  // A failed dialog is folded into the cancel value, leaving callers one case to test.
  return result == platform::kDialogFailed ? -1 : result;
}

std::intptr_t OnCreateSubjectPosition(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kPositionList);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  // Strings are added in id order, so the list index is itself the position returned.
  for (int i = 0; i < kPositionCount; ++i) platform::ListAddItem(list, services::LoadResString(kFirstPositionString + i));
  platform::SetListCurrent(list, 0);
  return 1;
}

std::intptr_t ElijaPosAsiDlgProc(const platform::Message& m) {
  if (m.id == platform::Msg::Create) return OnCreateSubjectPosition(m.window);
  if (m.id != platform::Msg::Command) return 0;
  const int chosen = platform::ListCurrent(platform::DialogItem(m.window, kPositionList));
  // A double click on a position accepts it just as the button does.
  if (m.commandId == 1 || (m.commandId == kPositionList && m.notifyCode == platform::notify::kListDoubleClick)) {
    platform::EndDialog(m.window, chosen);
  } else if (m.commandId == 2) {
    platform::EndDialog(m.window, -1);
  }
  return 1;
}

}  // namespace

int AskConsecutiveHours(WindowHandle owner) {
  // The top stays at 1 or more, so the range isn't empty when there are no periods.
  return RunComparedNumber("PideHorasSeguidas", owner, {std::max(model::PeriodsPerDay(), 1), 2});
}

int AskElementCount(WindowHandle owner) { return RunComparedNumber("PideNumElementos", owner, {kMaxElementNumber, 1}); }

int AskSubjectPosition(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("ElijaPosAsi", owner, ElijaPosAsiDlgProc);
  // Position 0 is a valid answer; only a negative result means that nothing was chosen.
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace units
