// "Valor asignatura sustituta" (ElijaResaltado): the order of choice that
// marks a substitute in the list, and how it is compared ("No", "<=", "=",
// ">=").
#include <algorithm>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

// The preference byte holds the value less one in its low six bits and the comparison mode, 0 to
// 3, in the top two. Value 10 with mode 2 is stored as 9 + 128 = 137, and the largest pair, 64
// with mode 3, gives 255 and still fits.
constexpr int kValueEdit = 31;
constexpr int kValueUpDown = 131;
constexpr int kFirstModeButton = 500;
constexpr int kLastModeButton = 503;
constexpr int kLowestValue = 1;
constexpr int kHighestValue = 64;
constexpr int kValueDigits = 2;
constexpr int kValueBits = 0x3F;
constexpr int kModeShift = 6;

// Two digits allow up to 99, so a typed 99 is taken as 64. The clamp also keeps the value less one
// within six bits, clear of the mode.
int TypedValue(platform::WindowHandle dialog) { return std::clamp(platform::ItemInt(dialog, kValueEdit), kLowestValue, kHighestValue); }

std::intptr_t OnCreateHighlightDialog(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  const int stored = services::pref::Byte(services::pref::kSubstitutionHighlight);
  platform::SetEditLimit(platform::DialogItem(dialog, kValueEdit), kValueDigits);
  platform::SetUpDownRange(platform::DialogItem(dialog, kValueUpDown), kLowestValue, kHighestValue);
  platform::SetItemInt(dialog, kValueEdit, (stored & kValueBits) + 1);
  platform::CheckRadioItem(dialog, kFirstModeButton, kLastModeButton, kFirstModeButton + (stored >> kModeShift));
  return 1;
}

void AcceptHighlight(platform::WindowHandle dialog) {
  // Mode 0 is the starting value, so the first button needs no test and no checked button also
  // means 0.
  int mode = 0;
  for (int button = kFirstModeButton + 1; button <= kLastModeButton; ++button) {
    if (platform::ItemCheck(dialog, button) == platform::CheckState::Checked) mode = button - kFirstModeButton;
  }
  // The value is clamped again here, so accepting does not depend on the edit having lost the
  // focus first.
  services::pref::SetByte(services::pref::kSubstitutionHighlight,
                          static_cast<std::uint8_t>((TypedValue(dialog) - 1) | mode << kModeShift));
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnHighlightCommand(platform::WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kValueEdit:
      // Leaving the edit writes the clamped number back, so the user sees the value that will be
      // stored.
      if (m.notifyCode == platform::notify::kEditKillFocus) platform::SetItemInt(dialog, kValueEdit, TypedValue(dialog));
      return 1;
    case 1: AcceptHighlight(dialog); return 1;
    // Cancelling leaves the preference untouched, because only AcceptHighlight writes it.
    case 2: platform::EndDialog(dialog, -1); return 1;
    default: return 0;
  }
}

std::intptr_t ElijaResaltadoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateHighlightDialog(m.window);
    case platform::Msg::Command: return OnHighlightCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunHighlightValueDialog(platform::WindowHandle owner) {
  return services::RunDialogInModalLevel("ElijaResaltado", owner, ElijaResaltadoDlgProc);
}

}  // namespace substitutions
