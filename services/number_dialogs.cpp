/*
 * Asks the user for one whole number in a modal dialog and folds accepting, cancelling and failing
 * to open into a single int. The asking functions pack the question id and the initial value into
 * one parameter, which the dialog procedure splits again when the dialog is created. The bounds
 * travel separately, in one shared object: they are read at creation, when the edit loses the
 * focus and when the dialog ends, so they must be set before opening and stay unchanged until it
 * closes.
 */
#include "services/number_dialogs.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"

namespace services {
namespace {

using platform::WindowHandle;

// Room for a minus sign and three digits, so "-255" can still be typed.
constexpr int kSignedEditLimit = 4;

// One procedure serves signed and unsigned templates; which one is open is told by whether the
// signed edit exists in it.
bool IsSigned(WindowHandle dialog) { return platform::DialogItem(dialog, kSignedNumberEdit) != platform::kNoWindow; }
int EditOf(WindowHandle dialog) { return IsSigned(dialog) ? kSignedNumberEdit : kNumberEdit; }

int ClampedEditNumber(WindowHandle dialog) {
  const auto& bounds = NumberDialogBounds();
  return ClampedNumberField(dialog, EditOf(dialog), bounds.low, bounds.high, IsSigned(dialog));
}

// With id 0 or an empty string the label keeps the text it already has.
void ShowQuestion(WindowHandle dialog, int stringId) {
  if (stringId == 0) return;
  const std::string text = LoadResString(stringId);
  if (!text.empty()) platform::SetItemText(dialog, kNumberQuestion, text);
}

std::intptr_t OnCreate(WindowHandle dialog, std::intptr_t param) {
  CentreDialog(dialog);
  const auto& bounds = NumberDialogBounds();
  const bool isSigned = IsSigned(dialog);
  // The low word carries the initial value without its sign: -5 arrives as 65531, and the cast to
  // 16 bits signed turns it back into -5.
  const int raw = static_cast<int>(param & 0xFFFF);
  const int initial = isSigned ? static_cast<std::int16_t>(raw) : raw;
  // An id with its top bit set makes the parameter negative; the mask removes the sign bits that
  // the shift then brings in.
  ShowQuestion(dialog, static_cast<int>((param >> 16) & 0xFFFF));
  SetUpNumberField(dialog, EditOf(dialog), bounds.low, bounds.high, initial, isSigned ? kSignedEditLimit : 0);
  if (isSigned) AcceptSignedDigitsOnly(platform::DialogItem(dialog, kSignedNumberEdit));
  return 1;
}

int AcceptedNumber(WindowHandle dialog) {
  // Clamped here as well, so the result does not depend on the field having lost the focus first.
  int number = ClampedEditNumber(dialog);
  if (platform::DialogItem(dialog, kNumberDifferenceBox) != platform::kNoWindow) {
    const bool ticked = platform::ItemCheck(dialog, kNumberDifferenceBox) == platform::CheckState::Checked;
    // The tick is carried in bit 8: 37 is returned as 293 when ticked and as 37 when not.
    number = ticked ? (number | 0x100) : (number & ~0x100);
  }
  return number;
}

// In a signed dialog -1 can be a real answer, so cancelling returns the value just below the
// range: -256 for a low bound of -255.
int CancelledResult(WindowHandle dialog) { return IsSigned(dialog) ? NumberDialogBounds().low - 1 : -1; }

// The sign of the parameter selects its meaning: 118 shows string 118 as the label, -7 puts 7 in
// the edit, and 0 puts 0 there.
std::intptr_t SimpleCreate(WindowHandle dialog, std::intptr_t param) {
  CentreDialog(dialog);
  if (param > 0) {
    platform::SetItemText(dialog, kNumberQuestion, LoadResString(static_cast<int>(param)));
  } else {
    platform::SetItemInt(dialog, kNumberEdit, static_cast<std::int32_t>(-param));
  }
  return 1;
}

int Run(const char* templateName, WindowHandle owner, int param) {
  return RunDialogInModalLevel(templateName, owner, PideNumeroEntreDlgProc, param);
}

}  // namespace

NumberDialogBoundsData& NumberDialogBounds() {
  static NumberDialogBoundsData bounds;
  return bounds;
}

namespace {

// Counts digits without the sign: 255 gives 3, and 0 gives 1.
int DecimalDigits(int number) {
  int digits = 1;
  for (number = std::abs(number); number >= 10; number /= 10) ++digits;
  return digits;
}

}  // namespace

void SetUpNumberField(WindowHandle dialog, int editId, int low, int high, int initial, int editLimit) {
  platform::SetItemText(dialog, kNumberRange, "(" + std::to_string(low) + "-" + std::to_string(high) + ")");
  const WindowHandle edit = platform::DialogItem(dialog, editId);
  platform::SetEditLimit(edit, editLimit > 0 ? editLimit : DecimalDigits(high));
  const WindowHandle upDown = platform::DialogItem(dialog, kNumberUpDown);
  // Clamped once, so the up-down control and the edit start from the same value.
  const int start = ClampInt(low, high, initial);
  platform::SetUpDownBuddy(upDown, edit);
  platform::SetUpDownRange(upDown, low, high);
  platform::SetUpDownPosition(upDown, start);
  platform::SetItemInt(dialog, editId, start);
}

int ClampedNumberField(WindowHandle dialog, int editId, int low, int high, bool isSigned) {
  // The 64-bit type keeps a large unsigned entry positive, so it clamps to high instead of
  // wrapping to a negative number.
  const std::int64_t typed = isSigned ? platform::ItemInt(dialog, editId)
                                      : static_cast<std::int64_t>(platform::ItemUnsigned(dialog, editId));
  // std::clamp requires an upper bound not below the lower one; with reversed bounds this yields
  // low.
  return static_cast<int>(std::clamp<std::int64_t>(typed, low, std::max(low, high)));
}

void ClampNumberField(WindowHandle dialog, int editId, int low, int high, bool isSigned) {
  const int value = ClampedNumberField(dialog, editId, low, high, isSigned);
  // An empty field reads as 0, which would look unchanged when 0 is in range, so the text is
  // tested too.
  if (platform::ItemInt(dialog, editId) != value || platform::ItemText(dialog, editId).empty()) {
    platform::SetItemInt(dialog, editId, value);
  }
}

void AcceptSignedDigitsOnly(WindowHandle edit) {
  platform::SetControlKeyFilter(edit, [](platform::Message& m) {
    if (m.id != platform::Msg::Char) return false;
    const int c = m.character;
    // Codes below 32 must pass, or backspace would stop working in the edit.
    if (c == '-' || (c >= '0' && c <= '9') || c < 32) return false;
    m.character = 0;
    return true;
  });
}

std::intptr_t PideNumeroEntreDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreate(m.window, m.createParam);
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: platform::EndDialog(m.window, AcceptedNumber(m.window)); break;
        case 2: platform::EndDialog(m.window, CancelledResult(m.window)); break;
        case kNumberEdit:
        case kSignedNumberEdit:
          if (m.notifyCode == platform::notify::kEditKillFocus) {
            const auto& bounds = NumberDialogBounds();
            ClampNumberField(m.window, m.commandId, bounds.low, bounds.high, IsSigned(m.window));
          }
          break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// Returns the number as typed: this procedure neither reads the shared bounds nor clamps.
std::intptr_t SimpleNumberDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return SimpleCreate(m.window, m.createParam);
    case platform::Msg::Command:
      if (m.commandId == 1) platform::EndDialog(m.window, platform::ItemInt(m.window, kNumberEdit));
      if (m.commandId == 2) platform::EndDialog(m.window, -1);
      return 1;
    default: return 0;
  }
}

int AskNumberBetween(WindowHandle owner, int initial, int questionId) {
  // Question 118 with initial value 5 is packed as 0x00760005.
  const int result = Run("PideNumeroEntre", owner, ((questionId & 0xFFFF) << 16) | (initial & 0xFFFF));
  return result == platform::kDialogFailed ? -1 : result;
}

int AskSignedNumberBetween(WindowHandle owner, int initial, int questionId) {
  const int result = Run("PideNumeroNegEntre", owner, ((questionId & 0xFFFF) << 16) | (initial & 0xFFFF));
  return result == platform::kDialogFailed ? NumberDialogBounds().low - 1 : result;
}

int AskSignedNumber(WindowHandle owner, int questionId) {
  // Replaces whatever bounds a caller had set before.
  NumberDialogBounds() = {-kSignedNumberLimit, kSignedNumberLimit};
  const int result = Run("PideNumeroSigno", owner, (questionId & 0xFFFF) << 16);
  // Cancelling gives -256, which this test turns into kNoSignedNumber.
  return result < -kSignedNumberLimit || result > kSignedNumberLimit ? kNoSignedNumber : result;
}

}  // namespace services
