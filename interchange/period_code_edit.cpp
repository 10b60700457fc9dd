// The code of a period of the day typed by the user (with SAGA the only way
// to code periods): up to 12 characters over the period's code, the rest
// blank with Séneca and Rayuela, else ended by a zero byte. And the code
// cell of the hours page, which edits the code in the active system's way.
#include <algorithm>
#include <cstring>
#include <string>

#include "files/admin_codes.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "setup/notifications.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

// Edits a period's code in place in the model's parameters, a run of fixed 12-byte slots. The
// dialog copies the slot into its field when it opens and writes it back on command 1 alone, so a
// cancel leaves the model untouched. The hours page comes in through a dispatcher that tests the
// active system, ITACA before SAGA, and turns the outcome of the chosen dialog into redraw flags.
constexpr int kTypedCode = 102;
constexpr std::size_t kPeriodCodeWidth = 12;
constexpr std::size_t kReadCharacters = 80;

// Points into the live model, so a write through it changes the timetable at once. Period 2, for
// example, starts 24 bytes after the offset. The index is not checked here; RunPeriodCodeEdit does
// that before its dialog opens.
std::uint8_t* PeriodCode(int period) {
  return model::Model().parameters.data() + model::kPeriodCodesOffset + static_cast<std::size_t>(period) * kPeriodCodeWidth;
}

std::intptr_t OnCreatePeriodCode(WindowHandle dialog, int period) {
  services::CentreDialog(dialog);
  platform::SetEditLimit(platform::DialogItem(dialog, kTypedCode), static_cast<int>(kPeriodCodeWidth));
  // A code of 12 characters has no zero byte after it, so the slot is read by its width and then
  // cut at the first zero, if there is one.
  const std::string code(reinterpret_cast<const char*>(PeriodCode(period)), kPeriodCodeWidth);
  platform::SetItemText(dialog, kTypedCode, platform::Utf8From1252(code.substr(0, code.find('\0'))));
  platform::SetDialogCaption(dialog, model::FormatPeriodTimeText(period));
  return 1;
}

void StoreTypedPeriodCode(WindowHandle dialog, int period) {
  // Converted first, so that the lengths below count single 1252 bytes, as the slot does, and not
  // UTF-8 bytes.
  std::string typed = platform::Cp1252FromUtf8(platform::ItemText(dialog, kTypedCode));
  typed.resize(std::min(typed.size(), kReadCharacters));
  std::uint8_t* code = PeriodCode(period);
  const std::size_t length = std::min(typed.size(), kPeriodCodeWidth);
  std::memcpy(code, typed.data(), length);
  if (files::SenecaCodesActive()) {
    std::fill(code + length, code + kPeriodCodeWidth, ' ');
  } else if (length < kPeriodCodeWidth) {
    // "AB1" puts the zero at index 3 and leaves bytes 4 to 11 as they were; a full 12 characters
    // leave no room for one.
    code[length] = '\0';
  }
}

}  // namespace

int RunPeriodCodeEdit(WindowHandle owner, int period) {
  if (period < 0 || period >= model::kMaxPeriods) return 0;
  const auto procedure = [period](const Message& m) -> std::intptr_t {
    switch (m.id) {
      case platform::Msg::Create: return OnCreatePeriodCode(m.window, period);
      case platform::Msg::Command:
        if (m.commandId == 1) StoreTypedPeriodCode(m.window, period);
        // The store comes before this because it reads the text from the dialog's field.
        if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, m.commandId == 1 ? 1 : 0);
        return m.commandId == 1 || m.commandId == 2 ? 1 : 0;
      default: return 0;
    }
  };
  const int result = services::RunDialogInModalLevel("CodigoEdita", owner, procedure);
  return result == 1 ? 1 : 0;
}

int EditPeriodCodeFromHoursPage(WindowHandle page, int period) {
  if (files::CodesActiveFor(files::kItaca)) {
    return LoadItacaSessionTable(page, false, period) == 1 ? setup::kRedrawCodeColumn : 0;
  }
  if (files::CodesActiveFor(files::kSaga)) {
    return RunPeriodCodeEdit(page, period) == 1 ? setup::kRedrawPeriodCode : 0;
  }
  const int result = RunPeriodCodeDialog(page, period);
  if (result == kCodeDialogEdit) RunPeriodCodeEdit(page, period);
  // The period's code is redrawn whatever the dialog returned, so the result of the typed edit
  // above needs no test.
  return (result == kCodeDialogAssignedAll ? setup::kRedrawCodeColumn : 0) | setup::kRedrawPeriodCode;
}

}  // namespace interchange
