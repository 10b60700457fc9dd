// "Opciones de sustituciones" (OpcionesSustit): the option bits of the
// choice of substitutes and of the prints, and the rank of each criterion
// of the candidate score.
#include <algorithm>
#include <array>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "substitutions/candidate_score.h"
#include "substitutions/dialog_return.h"

namespace substitutions {
namespace {

// The handlers find the bit or criterion by subtracting the first identifier, so each group of
// controls must stay consecutive and in the order of its bits or criteria.
constexpr int kFirstOptionCombo = 100;   // option bits 0-3, "No"/"Sí"
constexpr int kOptionCombos = 4;
constexpr int kFirstPrintBox = 104;      // option bits 4-7
constexpr int kPrintBoxes = 4;
constexpr int kSameDateBox = 109;
constexpr int kFirstOrderCombo = 201;    // criteria 0-4
constexpr int kOptionsHelpContext = 31114;
constexpr int kSameDatePreference = 169;
constexpr std::uint8_t kSameDateBit = 0x10;
constexpr int kStrYes = 16950;
constexpr int kStrNo = 16951;
constexpr int kLastSubjectOrder = 5;     // criterion 0 is never required

platform::WindowHandle Combo(platform::WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }

// Byte 0 of the option bytes holds the option bits, so the rank of criterion c is in byte 1 + c.
void SetOrder(int criterion, int order) { SubstitutionOptionBytes()[1 + criterion] = static_cast<std::uint8_t>(order); }

// The criterion takes the rank chosen in its combo; a rank 1 to 5 held by
// another criterion passes to it the old rank, so no two share one.
void TakeCriterionOrder(platform::WindowHandle dialog, int criterion) {
  const int chosen = platform::ComboCurrent(Combo(dialog, kFirstOrderCombo + criterion));
  const int old = CriterionOrder(criterion);
  // No selection changes nothing. An unchanged rank also ends here, which makes repeated
  // notifications for the same choice harmless.
  if (chosen < 0 || chosen == old) return;
  // Rank 0 and the required rank may be held by several criteria, so they take nothing from
  // another one. Otherwise the ranks swap: if criterion 2 has rank 4 and takes 1 from criterion 3,
  // criterion 3 gets 4, in its combo as well as in the bytes.
  if (chosen != 0 && chosen != kRequiredOrder) {
    for (int c = 0; c < kCriterionCount; ++c) {
      if (c == criterion || CriterionOrder(c) != chosen) continue;
      SetOrder(c, old);
      platform::SetComboCurrent(Combo(dialog, kFirstOrderCombo + c), old);
      break;
    }
  }
  SetOrder(criterion, chosen);
}

// The choice goes into the live option byte at once, before the dialog is accepted;
// EditSubstitutionOptions undoes it on cancel. Only the one bit changes: clearing bit 2 of 0x05
// leaves 0x01.
void TakeOptionBit(platform::WindowHandle dialog, int bit) {
  const bool on = platform::ComboCurrent(Combo(dialog, kFirstOptionCombo + bit)) == 1;
  std::uint8_t& options = SubstitutionOptionBytes()[0];
  options = static_cast<std::uint8_t>(on ? options | (1 << bit) : options & ~(1 << bit));
}

// The combos have already stored their choices, so only the check boxes are left to read. Print
// box 0 is bit 4, mask 0x10, and the low four bits set by the combos are kept.
void AcceptOptions(platform::WindowHandle dialog) {
  std::uint8_t& options = SubstitutionOptionBytes()[0];
  for (int i = 0; i < kPrintBoxes; ++i) {
    const int bit = 1 << (kOptionCombos + i);
    const bool on = platform::ItemCheck(dialog, kFirstPrintBox + i) == platform::CheckState::Checked;
    options = static_cast<std::uint8_t>(on ? options | bit : options & ~bit);
  }
  const std::uint8_t preference = services::pref::Byte(kSameDatePreference);
  const bool sameDate = platform::ItemCheck(dialog, kSameDateBox) == platform::CheckState::Checked;
  // This bit lives in the program preferences, outside the bytes EditSubstitutionOptions restores.
  // Writing it only on acceptance means a cancel has nothing to undo; the other bits of the
  // preference are kept.
  services::pref::SetByte(kSameDatePreference, sameDate ? preference | kSameDateBit : preference & ~kSameDateBit);
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnCreateOptions(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kOptionsHelpContext;
  LetReturnMoveFocus(dialog);
  const int options = SubstitutionOptionByte();
  for (int bit = 0; bit < kOptionCombos; ++bit) {
    const platform::WindowHandle combo = Combo(dialog, kFirstOptionCombo + bit);
    // "No" must be added before "Sí": the item index is used directly as the bit value, here and
    // in TakeOptionBit.
    platform::ComboAddItem(combo, services::LoadResString(kStrNo));
    platform::ComboAddItem(combo, services::LoadResString(kStrYes));
    platform::SetComboCurrent(combo, (options >> bit) & 1);
  }
  for (int i = 0; i < kPrintBoxes; ++i) {
    const bool on = ((options >> (kOptionCombos + i)) & 1) != 0;
    platform::CheckItem(dialog, kFirstPrintBox + i, on ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
  const bool sameDate = services::pref::AnyBit(kSameDatePreference, kSameDateBit);
  platform::CheckItem(dialog, kSameDateBox, sameDate ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  for (int c = 0; c < kCriterionCount; ++c) {
    const platform::WindowHandle combo = Combo(dialog, kFirstOrderCombo + c);
    // The ranks are added from 0 upwards so that the index of an item is its rank. A stored rank
    // above the last one offered is shown as that last one, without changing the stored byte.
    const int last = c == kCriterionSubject ? kLastSubjectOrder : kRequiredOrder;
    for (int order = 0; order <= last; ++order) platform::ComboAddItem(combo, std::to_string(order));
    platform::SetComboCurrent(combo, std::min(CriterionOrder(c), last));
  }
  return 1;
}

std::intptr_t OnOptionsCommand(platform::WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kFirstOptionCombo && id < kFirstOptionCombo + kOptionCombos) {
    if (m.notifyCode == platform::notify::kComboSelChange) TakeOptionBit(dialog, id - kFirstOptionCombo);
    return 1;
  }
  if (id >= kFirstOrderCombo && id < kFirstOrderCombo + kCriterionCount) {
    // Focus lost while a message box is up is not taken as a choice by the user.
    const bool lostFocus = m.notifyCode == platform::notify::kComboKillFocus && !services::MessageBoxUp();
    if (lostFocus || m.notifyCode == platform::notify::kComboCloseUp || m.notifyCode == platform::notify::kComboSelChange) {
      TakeCriterionOrder(dialog, id - kFirstOrderCombo);
    }
    return 1;
  }
  switch (id) {
    case 1: AcceptOptions(dialog); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    // Return arrives as this command because OnCreateOptions called LetReturnMoveFocus.
    case kReturnOnControl: MoveFocusToNextControl(dialog); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t OpcionesSustitProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateOptions(m.window);
    case platform::Msg::Command: return OnOptionsCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Cancelling returns without undoing what the combos have written; a caller that needs the old
// options back must keep a copy, as EditSubstitutionOptions does.
int RunSubstitutionOptionsDialog(platform::WindowHandle owner) {
  return services::RunDialogInModalLevel("OpcionesSustit", owner, OpcionesSustitProcedure);
}

// Copies the option bytes before the dialog edits them in place, and puts the copy back for any
// result other than 1, so a failure to accept leaves options and ranks as they were.
int EditSubstitutionOptions(platform::WindowHandle owner) {
  std::array<std::uint8_t, model::kSubstitutionOptionsSize> kept{};
  std::copy_n(SubstitutionOptionBytes(), kept.size(), kept.begin());
  const int result = RunSubstitutionOptionsDialog(owner);
  if (result != 1) {
    std::copy(kept.begin(), kept.end(), SubstitutionOptionBytes());
    return -1;
  }
  // Comparing with the copy avoids marking the data modified when the dialog was accepted without
  // a net change, such as a rank changed and then set back. The same-date preference is not part
  // of this comparison.
  if (!std::equal(kept.begin(), kept.end(), SubstitutionOptionBytes())) model::MarkDataModified();
  return 1;
}

}  // namespace substitutions
