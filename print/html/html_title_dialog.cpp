// "Título html": the title, the colour table of the element texts, the
// background table, the centre name and the logo of an HTML output.
#include <algorithm>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_dialogs.h"

namespace print {
namespace {

using platform::WindowHandle;

constexpr int kTitleEdit = 101;
constexpr int kTitleTypedLimit = 80;
// The accepted title is cut to this many code page 1252 bytes. One byte is one character there, so
// the cut cannot split a character as it could in UTF-8.
constexpr std::size_t kTitleKept = 99;
constexpr int kFirstColourRadio = 600;
constexpr int kColourRadios = 5;
constexpr int kBackgroundButton = 113;
constexpr int kCentreNameBox = 900;
constexpr int kLogoBox = 901;
constexpr int kLevelNamesBox = 910;
constexpr int kStrNamesBoxKindPlural = 529;  // "Asignaturas", "Grupos", "Aulas", "Profesores"
constexpr int kNoBackgroundTable = 4;
constexpr int kBackgroundNotOffered = 256;

// Carries the arguments of RunTituloHtml to the dialog procedure, which receives nothing but a
// message. The ask pointer is borrowed from the caller and is set only while the dialog runs; it
// may be null.
struct HtmlTitleDialogState {
  std::string defaultTitle;  // UTF-8
  HtmlOutputAsk* ask = nullptr;
};
HtmlTitleDialogState& HtmlTitleDialog() {
  static HtmlTitleDialogState state;
  return state;
}

bool OffersBackgroundTable() { return (services::PrintEngine().requestFlags & services::kRequestTimetable) != 0; }
bool HasLogo() { return services::pref::Int16(services::pref::kLogoHeight) > 0; }

// Fills the controls from the stored settings before the user sees them. Every opening also resets
// the footer text and footer mode, so a later cancel does not bring the earlier footer back.
void OpenHtmlTitleDialog(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle edit = platform::DialogItem(dialog, kTitleEdit);
  platform::SetEditLimit(edit, kTitleTypedLimit);
  platform::SetItemText(dialog, kTitleEdit, HtmlTitleDialog().defaultTitle);
  HtmlOutput().footerText.clear();
  services::pref::SetByte(services::pref::kHtmlFooterMode, 0);
  const bool offered = OffersBackgroundTable();
  // When the request is no timetable, the fixed entry is shown and the button is disabled, while
  // the job's own backgroundChoice stays untouched.
  services::ShowBackgroundTableText(dialog, offered ? services::PrintEngine().backgroundChoice : kNoBackgroundTable);
  platform::EnableItem(dialog, kBackgroundButton, offered);
  const HtmlOutputAsk* ask = HtmlTitleDialog().ask;
  const bool namesOffered = ask != nullptr && ask->namesKind >= 0;
  platform::ShowItem(dialog, kLevelNamesBox, namesOffered);
  if (namesOffered) {
    const std::string text = platform::ItemText(dialog, kLevelNamesBox);
    // The plural of the kind is appended to the label the box already has. The mask keeps the id
    // within four consecutive strings: kind 2 loads 531.
    platform::SetItemText(dialog, kLevelNamesBox, text + services::LoadResString(kStrNamesBoxKindPlural + (ask->namesKind & 3)));
    services::SetItemChecked(dialog, kLevelNamesBox, false);
  }
  // The stored choice is the offset from the first radio button, so choice 2 checks control 602.
  // AcceptHtmlTitle turns the button back into the same number.
  services::SetItemChecked(dialog, kFirstColourRadio + HtmlOutput().fontColourChoice, true);
  services::SyncHeaderChecks(dialog);
  platform::GiveFocus(edit);
  platform::SelectAllEditText(edit);
}

void ChooseHtmlBackground(WindowHandle dialog) {
  services::PrintJob& job = services::PrintEngine();
  // The help context is saved and put back around the nested dialog, so that the title dialog has
  // its own again afterwards.
  const int help = services::ShellState().helpContextId;
  const int choice = ui::RunElijaTablaFondo1(dialog, job.backgroundChoice + (OffersBackgroundTable() ? 0 : kBackgroundNotOffered), false);
  services::ShellState().helpContextId = help;
  // A negative result leaves the job as it was. Any other is stored at once and not on acceptance,
  // so it stays even if the title dialog is then cancelled.
  if (choice < 0) return;
  job.backgroundChoice = choice;
  services::ShowBackgroundTableText(dialog, choice);
}

// Exclusive selection is done by hand: each of the five buttons is set, checked only if its id is
// the clicked one.
void CheckColourRadio(WindowHandle dialog, int id) {
  for (int radio = 0; radio < kColourRadios; ++radio) {
    services::SetItemChecked(dialog, kFirstColourRadio + radio, kFirstColourRadio + radio == id);
  }
}

// Copies the controls to the output settings, the caller's ask and the print job, then ends the
// dialog with 1. With no colour button checked, the choice falls to 0.
void AcceptHtmlTitle(WindowHandle dialog) {
  int choice = 0;
  for (int radio = 0; radio < kColourRadios; ++radio) {
    if (services::IsItemChecked(dialog, kFirstColourRadio + radio)) {
      choice = radio;
      break;
    }
  }
  HtmlOutput().fontColourChoice = choice;
  HtmlOutputAsk* ask = HtmlTitleDialog().ask;
  // The answer is written back only on acceptance and only when the box was offered; otherwise the
  // caller's value stands.
  if (ask != nullptr && ask->namesKind >= 0) ask->names = services::IsItemChecked(dialog, kLevelNamesBox);
  const std::string title = platform::Cp1252FromUtf8(platform::ItemText(dialog, kTitleEdit));
  services::PrintEngine().title = platform::Utf8From1252(title.substr(0, std::min(title.size(), kTitleKept)));
  const std::uint8_t header = services::pref::Byte(services::pref::kHeaderOptions);
  // Without a logo, or with neither header element chosen, the whole option byte is replaced by
  // the centre name alone. The header therefore always names the centre unless a logo exists and
  // was chosen by itself.
  if (!HasLogo() || (header & (services::pref::kHeaderCentreName | services::pref::kHeaderLogo)) == 0) {
    services::pref::SetByte(services::pref::kHeaderOptions, services::pref::kHeaderCentreName);
  }
  platform::EndDialog(dialog, 1);
}

std::intptr_t TituloHtmlDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenHtmlTitleDialog(m.window); return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kCentreNameBox: services::ToggleHeaderCheck(m.window, true); break;
        case kLogoBox: services::ToggleHeaderCheck(m.window, false); break;
        case kLevelNamesBox: services::SetItemChecked(m.window, kLevelNamesBox, !services::IsItemChecked(m.window, kLevelNamesBox)); break;
        case kBackgroundButton: ChooseHtmlBackground(m.window); break;
        case kFirstColourRadio: case kFirstColourRadio + 1: case kFirstColourRadio + 2: case kFirstColourRadio + 3:
        case kFirstColourRadio + 4:
          CheckColourRadio(m.window, m.commandId);
          break;
        case 1: AcceptHtmlTitle(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

// Returns 1 for an accepted dialog and 0 for anything else, negative results included. The ask
// pointer is dropped afterwards, so the static state does not keep an address beyond the call.
int RunTituloHtml(WindowHandle owner, const std::string& defaultTitle, HtmlOutputAsk* ask) {
  HtmlTitleDialog().defaultTitle = defaultTitle;
  HtmlTitleDialog().ask = ask;
  const int result = services::RunDialogInModalLevel("TituloHtml", owner, TituloHtmlDlgProc);
  HtmlTitleDialog().ask = nullptr;
  return result > 0 ? 1 : 0;
}

}  // namespace print
