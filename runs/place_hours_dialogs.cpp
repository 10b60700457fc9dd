/*
 * Runs the options dialog of the placing loop and returns its choices. The stop, confirmation and
 * clearing choices gather in one static options value, reset when the dialog opens and copied to
 * the caller only when it closes with result 1. The other boxes go straight into the run parameter
 * bytes of the timetable file's header as they are clicked.
 */
#include "runs/place_hours_dialogs.h"

#include <cstdint>
#include <string>

#include "files/files.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "runs/dialog_ids.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kClearBox = 700;
constexpr int kStopBox = 701;
constexpr int kConfirmBox = 702;
constexpr int kComplementaryBox = 706;  // run parameter byte 70
constexpr int kFirstIgnoreBox = 716;    // 716-718: bits 0-2 of run parameter byte 80
constexpr int kIgnoreBoxes = 3;
constexpr int kComplementaryByte = 70;
constexpr int kIgnoreByte = 80;
constexpr int kPlaceHoursHelpContext = 31050;

using platform::CheckState;

bool Checked(platform::WindowHandle d, int id) { return platform::ItemCheck(d, id) == CheckState::Checked; }
void SetChecked(platform::WindowHandle d, int id, bool on) { platform::CheckItem(d, id, on ? CheckState::Checked : CheckState::Unchecked); }

// Points into the header itself, so a write through it changes the run's parameters at once.
std::uint8_t* RunParameters() { return files::TimetableFile().header.runOptions.data(); }

// Static because the dialog procedure receives nothing but the message; the choices must outlive
// each call and the dialog itself.
PlaceHoursOptions& Chosen() {
  static PlaceHoursOptions options;
  return options;
}

// The stop and the confirmation: one of them or neither.
void ShowConfirmMode(platform::WindowHandle d) {
  SetChecked(d, kStopBox, Chosen().confirm == kStopOnFailure);
  SetChecked(d, kConfirmBox, Chosen().confirm == kConfirmEachUnit);
}

void OnOptionsCreate(platform::WindowHandle d) {
  services::ShellState().helpContextId = kPlaceHoursHelpContext;
  services::CentreDialog(d);
  setup::UseSummaryFont(d, setup::ShowSelectionSummary(d) != 0);
  // The reset has to come before ShowConfirmMode, which would otherwise show the choice of the
  // previous dialog.
  Chosen() = PlaceHoursOptions{};
  SetChecked(d, kClearBox, false);
  ShowConfirmMode(d);
  std::uint8_t* p = RunParameters();
  SetChecked(d, kComplementaryBox, p[kComplementaryByte] != 0);
  // Cleared before the loop below reads the byte: a stored 7 becomes 6, so the first box opens
  // empty and the other two checked.
  p[kIgnoreByte] = static_cast<std::uint8_t>(p[kIgnoreByte] & ~1);  // "tipo 16" always starts clear
  for (int i = 0; i < kIgnoreBoxes; ++i) SetChecked(d, kFirstIgnoreBox + i, (p[kIgnoreByte] >> i) & 1);
}

void OnConfirmBox(platform::WindowHandle d, int box) {
  const int mode = box == kStopBox ? kStopOnFailure : kConfirmEachUnit;
  // The stored mode decides, not the state of the clicked box: clicking the active choice turns it
  // off, clicking the other one replaces it. Both boxes are then redrawn, so they are never left
  // checked together.
  Chosen().confirm = Chosen().confirm == mode ? kConfirmNone : mode;
  ShowConfirmMode(d);
}

// Receives every command the dialog procedure has no case for; an id outside these boxes changes
// nothing.
void OnOptionsBox(platform::WindowHandle d, int box) {
  std::uint8_t* p = RunParameters();
  if (box == kComplementaryBox) p[kComplementaryByte] = Checked(d, box) ? 1 : 0;
  if (box >= kFirstIgnoreBox && box < kFirstIgnoreBox + kIgnoreBoxes) {
    // Box 717 gives bit value 2: checking it turns a stored 4 into 6, unchecking it turns 6 back
    // into 4, and the other bits stay.
    const int bit = 1 << (box - kFirstIgnoreBox);
    p[kIgnoreByte] = static_cast<std::uint8_t>(Checked(d, box) ? p[kIgnoreByte] | bit : p[kIgnoreByte] & ~bit);
  }
}

std::intptr_t PidePonerhorasPonDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      OnOptionsCreate(m.window);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1:
          // Clicks on this box are not followed, so its state is read here, while the dialog still
          // exists.
          Chosen().clearNonFixed = Checked(m.window, kClearBox);
          platform::EndDialog(m.window, 1);
          break;
        case kCancel: platform::EndDialog(m.window, 0); break;
        case kStopBox:
        case kConfirmBox: OnConfirmBox(m.window, m.commandId); break;
        case services::kHelpCommand: services::ShowContextHelp(m.window); break;
        default: OnOptionsBox(m.window, m.commandId); break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

bool AskPlaceHoursOptions(PlaceHoursOptions& options) {
  const int result = services::RunDialogInModalLevel("PidePonerhorasPon", services::ShellState().mainWindow, PidePonerhorasPonDlgProc);
  // Any other result leaves the caller's options untouched.
  if (result != 1) return false;
  options = Chosen();
  return true;
}

}  // namespace runs
