// "Cadenas a imprimir" of the department print (PideImpReparto) and of its
// hours variant (PideImpHorReparto): the texts the print shows, its notes and
// page options, and how it goes out (printed, with the engine's defaults).
#include <algorithm>
#include <string>

#include "departments/department_print.h"
#include "departments/distribution_texts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace departments {
namespace {

using platform::Message;
using platform::WindowHandle;

// Lets the user edit the texts of a print and choose its options, then reports how it is to go
// out. Texts are kept per title in the shared print tables in code page 1252 and converted to
// UTF-8 only for the controls. Accepting writes the texts, the preference bits and the print job
// before the dialog closes, so the caller finds them ready; cancelling changes none of them.
constexpr int kNotesBox = 100;
constexpr int kPageBox = 101;
constexpr int kFirstStringEdit = 400;
constexpr int kHtmlButton = 996;
constexpr int kDefaultsButton = 997;
constexpr int kPrintStringsHelpButton = 1161;
constexpr int kEditLimit = 78;
constexpr int kDepartmentPrintEdits = 4;

// The two templates differ in their number of edits, so the loops stop at 4 or 6. In the shorter
// variant the last two strings keep their values.
int EditCount() { return HoursPrint() ? kPrintStringCount : kDepartmentPrintEdits; }

void OpenPrintStringsDialog(WindowHandle dialog, int titleId) {
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, services::LoadResString(titleId));
  services::SetItemChecked(dialog, kNotesBox, services::pref::AnyBit(kPrefPrintBits, kDepartmentNotesBit));
  services::SetItemChecked(dialog, kPageBox, services::pref::AnyBit(kPrefPrintBits, kPagePerDepartmentBit));
  const PrintStrings& strings = PrintStringsOf(titleId);
  for (int i = 0; i < EditCount(); ++i) {
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstStringEdit + i), kEditLimit);
    platform::SetItemText(dialog, kFirstStringEdit + i, platform::Utf8From1252(strings[static_cast<std::size_t>(i)]));
  }
  services::ShellState().currentCommandId = HoursPrint() ? kHoursPrintCommand : kDepartmentPrintCommand;
}

void AcceptPrintStrings(WindowHandle dialog, int button) {
  // Relies on the title stored when the dialog was created. The reference leads into the kept
  // texts, so the loop below changes them directly.
  PrintStrings& strings = PrintStringsOf(DepartmentPrint().titleId);
  for (int i = 0; i < EditCount(); ++i) {
    const std::string text = platform::Cp1252FromUtf8(platform::ItemText(dialog, kFirstStringEdit + i));
    strings[static_cast<std::size_t>(i)] = text.substr(0, std::min(text.size(), kPrintStringLimit));
  }
  services::PrintJob& job = services::PrintEngine();
  job.title = platform::Utf8From1252(strings[0]);
  // Only the two bits of this dialog are replaced; the others in the byte survive. From 0x68 with
  // only the notes box ticked, clearing gives 0x08 and the result is 0x28.
  std::uint8_t bits = services::pref::Byte(kPrefPrintBits) & ~(kDepartmentNotesBit | kPagePerDepartmentBit);
  if (services::IsItemChecked(dialog, kNotesBox)) bits |= kDepartmentNotesBit;
  if (services::IsItemChecked(dialog, kPageBox)) bits |= kPagePerDepartmentBit;
  services::pref::SetByte(kPrefPrintBits, bits);
  if (button == kDefaultsButton) job.requestFlags |= services::kRequestDefaults;
  // The defaults button also returns 0: it prints like the normal one, and only the request flag
  // tells them apart.
  platform::EndDialog(dialog, button == kHtmlButton ? 1 : 0);
}

std::intptr_t PideImpRepartoDlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      DepartmentPrint().titleId = static_cast<int>(m.createParam);
      OpenPrintStringsDialog(m.window, DepartmentPrint().titleId);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1:
        case kHtmlButton:
        case kDefaultsButton: AcceptPrintStrings(m.window, m.commandId); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case kPrintStringsHelpButton: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

PrintStrings DefaultPrintStrings(int titleId) {
  const bool hours = titleId == kStrHoursPrintTitle;
  // An id of 0 leaves the string empty, so outside the hours title the last two have no text.
  const int ids[kPrintStringCount] = {titleId, 904, hours ? 4953 : 4896, hours ? 4954 : 4897, hours ? 4955 : 0, hours ? 4956 : 0};
  PrintStrings strings;
  for (int i = 0; i < kPrintStringCount; ++i) {
    if (ids[i] != 0) strings[static_cast<std::size_t>(i)] = DistributionString(ids[i]).substr(0, kPrintStringLimit);
  }
  return strings;
}

}  // namespace

// The defaults are loaded only at the first request for a title; later calls return what was
// accepted. A map does not move its entries, so the reference stays valid when other titles are
// added.
PrintStrings& PrintStringsOf(int titleId) {
  const auto [at, added] = DepartmentPrint().kept.try_emplace(titleId);
  if (added) at->second = DefaultPrintStrings(titleId);
  return at->second;
}

// A dialog that could not be opened counts as cancelled, so nothing is printed.
int AskDepartmentPrintStrings(WindowHandle owner, int titleId) {
  const int result = services::RunDialogInModalLevel(HoursPrint() ? "PideImpHorReparto" : "PideImpReparto", owner,
                                                     PideImpRepartoDlgProc, titleId);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace departments
