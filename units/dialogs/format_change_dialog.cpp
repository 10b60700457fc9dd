/*
 * Runs the dialog where a class's format is retyped, and adds up the sessions a format stands for.
 * The caller's values go into a static record, the dialog procedure reads them from there and
 * leaves the typed text in it, and the caller gets that text only after acceptance. The accept
 * button follows the running sum at each notification of the edit.
 */
#include "units/dialogs/format_change_dialog.h"

#include <cstdint>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "ui/format_edit_filter.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr int kCurrentFormat = 101;
constexpr int kNewFormat = 103;
constexpr std::size_t kMostTypedCharacters = 128;
constexpr int kLetterValueOffset = 55;  // 'A' - 10
constexpr int kDigitValueOffset = '0';

struct FormatChange {
  std::string current;
  int sessions = 0;
  std::string typed;
};

// The dialog procedure receives nothing but messages, so the record it shares with
// AskNewClassFormat has to outlive both calls.
FormatChange& Change() {
  static FormatChange change;
  return change;
}

std::string NewFormatText(WindowHandle dialog) { return platform::Cp1252FromUtf8(platform::ItemText(dialog, kNewFormat)); }

std::intptr_t OnCreateFormatChange(WindowHandle dialog) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kCurrentFormat, platform::Utf8From1252(Change().current));
  const WindowHandle edit = platform::DialogItem(dialog, kNewFormat);
  platform::SetEditLimit(edit, model::DayCount());
  platform::FocusItem(dialog, kNewFormat);
  ui::InstallFormatEditProc(edit, ui::kWeekFormatLimit);
  platform::EnableItem(dialog, 1, false);
  // 0 tells the dialog that the focus has already been placed, so it stays on the edit.
  return 0;
}

std::intptr_t CambiarFormatoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateFormatChange(m.window);
    case platform::Msg::Command:
      if (m.commandId == kNewFormat) {
        platform::EnableItem(m.window, 1, TypedFormatSessions(NewFormatText(m.window)) == Change().sessions);
      } else if (m.commandId == 1) {
        // Read before the dialog ends, while the edit still exists.
        Change().typed = NewFormatText(m.window).substr(0, kMostTypedCharacters);
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int TypedFormatSessions(std::string_view format) {
  int sum = 0;
  for (const char ch : format) {
    int c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    // "2A" adds 2 and 65 - 55 = 10, giving 12, and "2a" gives the same. An empty format gives 0.
    sum += c < 'A' ? c - kDigitValueOffset : c - kLetterValueOffset;
  }
  return sum;
}

int AskNewClassFormat(WindowHandle owner, std::string_view current, int sessions, std::string& typed) {
  Change() = {std::string(current), sessions, {}};
  const int result = services::RunDialogInModalLevel("CambiarFormato", owner, CambiarFormatoDlgProc);
  // Cancelling and a dialog that failed to open both leave `typed` as it was.
  if (result != 1) return 0;
  typed = Change().typed;
  return 1;
}

}  // namespace units
