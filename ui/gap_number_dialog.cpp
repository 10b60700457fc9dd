/*
 * Runs the modal dialog that edits the gap-view setting, one word kept for the life of the
 * program. Creating the dialog unpacks the word into a number field and two check boxes; accepting
 * packs them again, stores the word and returns it as the dialog's result. Cancelling leaves the
 * stored word alone.
 */
#include "ui/gap_number_dialog.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kDiscountBox = 106;
constexpr int kAnyDayBox = 107;
constexpr int kStrDiscountAllowed = 511;
constexpr int kStrDiscountPossible = 486;

int Maximum() { return model::CellsPerWeek(); }

std::intptr_t OnCreateGapNumber(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const std::uint32_t setting = GapViewSetting();
  services::SetUpNumberField(dialog, services::kNumberEdit, 0, Maximum(),
                             static_cast<int>(setting & kGapMinimumMask));
  services::SetItemChecked(dialog, kDiscountBox, (setting & kGapDiscountBit) != 0);
  services::SetItemChecked(dialog, kAnyDayBox, (setting & kGapAnyDayBit) != 0);
  // A nonzero condition replaces the box's caption: 1 takes the first text, other values the
  // second. With 0 the caption from the dialog stays.
  const int discounting = model::Condition(model::kWordMinimumIIIAllowance);
  if (discounting != 0) {
    platform::SetItemText(dialog, kDiscountBox,
                          services::LoadResString(discounting == 1 ? kStrDiscountAllowed : kStrDiscountPossible));
  }
  return 1;
}

void AcceptGapNumber(WindowHandle dialog) {
  const int number = services::ClampedNumberField(dialog, services::kNumberEdit, 0, Maximum(), false);
  // Limits instead of masking: 300 becomes 255, whereas masking would leave 44 and could disturb
  // the meaning of the minimum.
  std::uint32_t setting = static_cast<std::uint32_t>(std::min<int>(number, kGapMinimumMask));
  if (services::IsItemChecked(dialog, kDiscountBox)) setting |= kGapDiscountBit;
  if (services::IsItemChecked(dialog, kAnyDayBox)) setting |= kGapAnyDayBit;
  GapViewSetting() = setting;
  // The word is at most 0x3FF, so it can't be confused with the -1 of a cancelled dialog.
  platform::EndDialog(dialog, static_cast<int>(setting));
}

std::intptr_t PideNumeroHuecosDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateGapNumber(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: AcceptGapNumber(m.window); break;
        case 2: platform::EndDialog(m.window, -1); break;
        case services::kNumberEdit:
          if (m.notifyCode == platform::notify::kEditKillFocus) {
            // Corrects the number as soon as the edit loses the focus, within the same range that
            // accepting uses.
            services::ClampNumberField(m.window, services::kNumberEdit, 0, Maximum(), false);
          }
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

std::uint32_t& GapViewSetting() {
  static std::uint32_t setting = 0;
  return setting;
}

int AskGapViewSetting(WindowHandle owner) {
  const int result = services::RunDialogInModalLevel("PideNumeroHuecos", owner, PideNumeroHuecosDlgProc);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace ui
