// The title step of every printed report: "Título impresión" with the title,
// the header's centre name and logo, preview, colour, several fonts, the
// date and the right footer, or, for "Impr. defecto", the title of the
// report's title code without a dialog; and the confirmation with the number
// of copies.
#include <algorithm>
#include <string>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_documents.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace services {
namespace {

using platform::WindowHandle;

// Controls of TituloImpresion.
constexpr int kTitleEdit = 101;
constexpr int kPreviewBox = 110;
constexpr int kTextFileBox = 111;
constexpr int kColourBox = 112;
constexpr int kBackgroundButton = 113;
constexpr int kSeveralFontsBox = 114;
constexpr int kLevel63Label = 115;
constexpr int kLevel63Button = 116;
constexpr int kNotesBox = 117;
constexpr int kDocumentPerElementBox = 118;
constexpr int kPdfBox = 120;
constexpr int kDateBox = 199;
constexpr int kRightFooterEdit = 201;
constexpr int kCentreNameBox = 900;
constexpr int kLogoBox = 901;
constexpr int kDefaultsButton = 997;
constexpr int kNoLegendButton = 99;
// The line edits have consecutive ids, and so have the default strings: line index 3 is edit 105,
// filled from string 837.
constexpr int kFirstLegendEdit = 102;  // 102-106
constexpr int kFirstLegendString = 834;  // "P: Preferencia" ...
constexpr std::size_t kLegendLineLimit = 59;
constexpr int kTitleHelpTopic = 31067;
constexpr int kLegendTitleHelpTopic = 31026;
constexpr int kTitleTyped = 80;
constexpr std::size_t kTitleKeptWithDialog = 99;
constexpr std::size_t kTitleKeptWithoutDialog = 98;
constexpr std::size_t kLowTitleLimit = 200;
constexpr std::size_t kWholeTitleLimit = 256;
constexpr std::size_t kRightFooterLimit = 35;
// Title codes with controls of their own.
constexpr int kTextFileTitle = 847;
constexpr int kNotesTitles[] = {4228, 4923, 4924};
constexpr int kLevel63Titles[] = {560, 561, 839, 840};
// The department prints, which can begin a document for each department.
constexpr int kDocumentPerElementTitles[] = {4927, 4952};
// Title codes whose text the caller prepared: the substitutions day and the
// department distribution's prints.
constexpr int kPreparedTitles[] = {569, 4927, 4928, 4952};
// A title code from this value to the next one, both included, is a field label and loses its
// marks when a dialog shows it.
constexpr int kFirstFieldLabel = 12750;
constexpr int kLastFieldLabel = 12894;
constexpr int kNotesOptions = 74;
constexpr std::uint8_t kPrintNotesBit = 0x08;
constexpr int kStrBackgroundTable = 858;  // "Tabla fondo: "
constexpr int kStrNoTable = 859;          // "Ninguna"
constexpr std::uint8_t kNoTableBit = 0x04;
// Report bits whose "Impr. defecto" asks for the number of copies:
// timetables, timetables by subject, attendance and evaluation sheets.
constexpr int kReportBitsWithCopies = 1 << 18 | 1 << 23 | 1 << 26;
// Controls of PideNumCopias.
constexpr int kCopiesEdit = 31;
constexpr int kCopiesSpin = 131;
constexpr int kLongTimetablesText = 200;
constexpr int kStrLongTimetables = 4128;  // "Número de horarios de más de 1 página: "
constexpr int kMostCopies = 99;

// What the open dialog's procedure needs to know, since it receives only messages. The pointers
// refer to the caller's own objects, so they may be followed only while that dialog runs; legend
// stays null for the plain title dialog.
struct TitleDialogState {
  int titleCode = 0;
  const TitleStepExtras* extras = nullptr;
  PrintLegendChoice* legend = nullptr;
  int helpTopic = 0;
};

// One state serves both title dialogs, so a second title dialog run from inside the first would
// overwrite it.
TitleDialogState& TitleDialog() {
  static TitleDialogState state;
  return state;
}

bool Among(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
// The table's elements are passed one by one here and in the three tests below, so a code added to
// a table must be added to its test too.
bool IsNotesTitle(int code) { return Among(code, {kNotesTitles[0], kNotesTitles[1], kNotesTitles[2]}); }
bool IsDocumentPerElementTitle(int code) { return Among(code, {kDocumentPerElementTitles[0], kDocumentPerElementTitles[1]}); }
bool IsPreparedTitle(int code) {
  return Among(code, {kPreparedTitles[0], kPreparedTitles[1], kPreparedTitles[2], kPreparedTitles[3]});
}
bool IsLevel63Title(int code) {
  return Among(code, {kLevel63Titles[0], kLevel63Titles[1], kLevel63Titles[2], kLevel63Titles[3]});
}

// A field label as the dialog shows it: without the accelerator mark and a
// trailing colon.
std::string WithoutMarks(std::string label) {
  // Removes each ampersand wherever it stands, then takes spaces and colons off the end until
  // another character is met: "&Grupo : " becomes "Grupo".
  label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
  while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.pop_back();
  return label;
}

// Cuts in code page 1252, where a character is one byte, so the limit counts characters and the
// cut cannot split a multi-byte UTF-8 sequence. A text within the limit only makes the round trip.
std::string CutUtf8(const std::string& text, std::size_t characters) {
  const std::string bytes = platform::Cp1252FromUtf8(text);
  return platform::Utf8From1252(bytes.substr(0, std::min(bytes.size(), characters)));
}

// Works on the raw bytes, so the offset must leave four bytes inside the preferences.
std::uint32_t Mask(int offset) { return ReadU32(ShellState().preferences.data() + offset); }
void SetMask(int offset, std::uint32_t value) { WriteU32(ShellState().preferences.data() + offset, value); }

// A negative height counts as no logo, just as zero does.
bool HasLogo() { return pref::Int16(pref::kLogoHeight) > 0; }
std::uint8_t HeaderOptions() { return pref::Byte(pref::kHeaderOptions); }
void SetHeaderOptions(std::uint8_t value) { pref::SetByte(pref::kHeaderOptions, value); }

// Reads up to the first zero byte, or 35 bytes when there is none, so a field without terminator
// cannot run on into the next one.
std::string RightFooter() {
  const auto* begin = ShellState().preferences.data() + pref::kRightFooter;
  return platform::Utf8From1252(std::string(begin, std::find(begin, begin + kRightFooterLimit, std::uint8_t{0})));
}

void StoreRightFooter(const std::string& text) {
  auto* begin = ShellState().preferences.data() + pref::kRightFooter;
  // Clearing all 36 bytes first removes the rest of a longer old footer. As at most 35 bytes are
  // then copied, the last one stays zero as terminator.
  std::fill_n(begin, pref::kRightFooterSize, std::uint8_t{0});
  const std::string bytes = platform::Cp1252FromUtf8(text).substr(0, kRightFooterLimit);
  std::copy(bytes.begin(), bytes.end(), begin);
}

// A prepared title is taken as the caller wrote it; inDialog matters only for titles built from
// string resources.
std::string TitleOfCode(int titleCode, bool inDialog, const TitleStepExtras& extras) {
  return IsPreparedTitle(titleCode) ? extras.preparedTitle : PrintTitleOfCode(titleCode, inDialog);
}

// The title the dialog opens with: the one the user accepted for a print of
// that title that failed before it started, else the code's own.
std::string ShownTitle(int titleCode, const std::string& codeTitle) {
  const PrintJob& job = PrintEngine();
  return job.titleCodeNotPrinted == titleCode ? job.title : codeTitle;
}

// Without a printer installed only a PDF file can be printed to.
bool PrintsToPdf() { return PrintEngine().toPdf || platform::PrinterNames().empty(); }

// The controls both title dialogs share: the title, the job's choices (the
// PDF file among them), the date, the right footer and the header's centre
// name and logo.
void OpenCommonTitleControls(WindowHandle dialog, const std::string& title) {
  const PrintJob& job = PrintEngine();
  CentreDialog(dialog);
  // Set here, while the dialog opens; RunTitleDialog puts the former topic back after it closes.
  ShellState().helpContextId = TitleDialog().helpTopic;
  const WindowHandle edit = platform::DialogItem(dialog, kTitleEdit);
  platform::SetEditLimit(edit, kTitleTyped);
  platform::SetItemText(dialog, kTitleEdit, title);
  SetItemChecked(dialog, kPreviewBox, job.preview != 0);
  SetItemChecked(dialog, kColourBox, (job.colour & 1) != 0);
  SetItemChecked(dialog, kSeveralFontsBox, job.severalFonts != 0);
  SetItemChecked(dialog, kPdfBox, PrintsToPdf());
  SetItemChecked(dialog, kDateBox, pref::AnyBit(pref::kPrintDateOptions, pref::kPrintDateBit));
  platform::SetEditLimit(platform::DialogItem(dialog, kRightFooterEdit), kRightFooterLimit);
  platform::SetItemText(dialog, kRightFooterEdit, RightFooter());
  // The logo option survives only if a logo exists and its bit is set; any other value becomes
  // centre name alone. This must come before SyncHeaderChecks, which ticks the boxes from the
  // stored byte.
  if (!HasLogo() || (HeaderOptions() & pref::kHeaderLogo) == 0) SetHeaderOptions(pref::kHeaderCentreName);
  SyncHeaderChecks(dialog);
  // The title gets the focus and is fully selected, so that typing replaces it at once.
  platform::GiveFocus(edit);
  platform::SelectAllEditText(edit);
}

// Copies the controls into the print job and the preferences. It has to run before EndDialog,
// while the controls can still be read.
void AcceptCommonTitleControls(WindowHandle dialog) {
  PrintJob& job = PrintEngine();
  // The text is cut again here, to 99 characters, a limit separate from the 80 set for typing in
  // the edit.
  job.title = CutUtf8(platform::ItemText(dialog, kTitleEdit), kTitleKeptWithDialog);
  // Marks the title as accepted but not yet printed. While the mark stands, ShownTitle offers this
  // text again for the same code.
  job.titleCodeNotPrinted = TitleDialog().titleCode;
  job.preview = IsItemChecked(dialog, kPreviewBox) ? 1 : 0;
  // Only bit 0 is the colour choice; the others are kept, so 0x06 with the box ticked becomes
  // 0x07.
  job.colour = static_cast<std::uint8_t>((job.colour & ~1) | (IsItemChecked(dialog, kColourBox) ? 1 : 0));
  job.severalFonts = IsItemChecked(dialog, kSeveralFontsBox) ? 1 : 0;
  job.toPdf = IsItemChecked(dialog, kPdfBox);
  // At least one header part must be chosen, and without a logo that can only be the centre name.
  if (!HasLogo() || HeaderOptions() == 0) SetHeaderOptions(pref::kHeaderCentreName);
  // The byte at this offset also holds options of other windows, so only the date bit is changed.
  const std::uint8_t date = pref::Byte(pref::kPrintDateOptions);
  pref::SetByte(pref::kPrintDateOptions, IsItemChecked(dialog, kDateBox) ? date | pref::kPrintDateBit
                                                                          : date & ~pref::kPrintDateBit);
  StoreRightFooter(platform::ItemText(dialog, kRightFooterEdit));
}

// Fills the shared controls, then shows the optional ones that suit the title code. Both the
// background and the level 63 button also need a function supplied by the caller, which is why
// their handlers can call it without testing it.
void OpenTitleDialog(WindowHandle dialog) {
  const TitleDialogState& state = TitleDialog();
  const TitleStepExtras& extras = *state.extras;
  const PrintJob& job = PrintEngine();
  OpenCommonTitleControls(dialog, ShownTitle(state.titleCode, TitleOfCode(state.titleCode, true, extras)));
  // The timetable flag is read now, on opening, because accepting the dialog replaces the request
  // flags.
  const bool background = (job.requestFlags & kRequestTimetable) != 0 && extras.chooseBackground;
  const bool level63 = IsLevel63Title(state.titleCode) && extras.chooseLevel63;
  platform::ShowItem(dialog, kNotesBox, IsNotesTitle(state.titleCode));
  SetItemChecked(dialog, kNotesBox, pref::AnyBit(kNotesOptions, kPrintNotesBit));
  platform::ShowItem(dialog, kDocumentPerElementBox, IsDocumentPerElementTitle(state.titleCode));
  SetItemChecked(dialog, kDocumentPerElementBox, DocumentPerElement());
  platform::ShowItem(dialog, kTextFileBox, state.titleCode == kTextFileTitle);
  platform::ShowItem(dialog, kLevel63Label, level63);
  platform::ShowItem(dialog, kLevel63Button, level63);
  platform::ShowItem(dialog, kBackgroundButton, background);
  if (background) ShowBackgroundTableText(dialog, job.backgroundChoice);
}

// Stores the choices and closes with 3 for text file output or 1 for a normal print; cancelling
// gives 0.
void AcceptTitleDialog(WindowHandle dialog, bool defaults) {
  PrintJob& job = PrintEngine();
  AcceptCommonTitleControls(dialog);
  // For titles that do not offer this choice the value becomes false, so a tick from an earlier
  // department print does not carry over.
  DocumentPerElement() = IsDocumentPerElementTitle(TitleDialog().titleCode) && IsItemChecked(dialog, kDocumentPerElementBox);
  // Replaces all the request flags. With the defaults flag set, a later RunPrintTitleDialog takes
  // its branch without a dialog as long as the flag stays.
  job.requestFlags = defaults ? kRequestDefaults : 0;
  platform::EndDialog(dialog, IsItemChecked(dialog, kTextFileBox) ? 3 : 1);
}

// Text output and the print's own choices exclude each other.
void CheckTitleBox(WindowHandle dialog, int id) {
  // Only ticking a box affects the others; clearing one leaves them as they are.
  if (!IsItemChecked(dialog, id)) return;
  if (id == kTextFileBox) {
    for (int other : {kPreviewBox, kColourBox, kSeveralFontsBox}) SetItemChecked(dialog, other, false);
  } else if (id == kColourBox || id == kSeveralFontsBox) {
    SetItemChecked(dialog, kTextFileBox, false);
  }
}

void ChooseTitleBackground(WindowHandle dialog) {
  const TitleStepExtras& extras = *TitleDialog().extras;
  const int choice = extras.chooseBackground(dialog, PrintEngine().backgroundChoice);
  // The chooser may have set a help topic of its own, so this dialog's topic is restored even when
  // the choice is abandoned.
  ShellState().helpContextId = TitleDialog().helpTopic;
  // A negative choice keeps the former background and the button's text.
  if (choice < 0) return;
  PrintEngine().backgroundChoice = choice;
  ShowBackgroundTableText(dialog, choice);
}

std::intptr_t TituloImpresionDlgProc(const platform::Message& m) {
  switch (m.id) {
    // The title edit has already been given the focus, and as in a Win32 dialog procedure the 0
    // leaves it there.
    case platform::Msg::Create: OpenTitleDialog(m.window); return 0;
    case platform::Msg::DrawItem:
      // The caller draws the level 63 button, if it supplied a function for it.
      if (m.drawItem != nullptr && TitleDialog().extras->drawLevel63) TitleDialog().extras->drawLevel63(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kCentreNameBox: ToggleHeaderCheck(m.window, true); break;
        case kLogoBox: ToggleHeaderCheck(m.window, false); break;
        case kTextFileBox: case kPreviewBox: case kColourBox: case kSeveralFontsBox:
          CheckTitleBox(m.window, m.commandId);
          break;
        case kBackgroundButton: ChooseTitleBackground(m.window); break;
        case kLevel63Button:
          TitleDialog().extras->chooseLevel63(m.window);
          // The choice may change what the button shows, so it is redrawn through the DrawItem
          // case above.
          platform::InvalidateWindow(platform::DialogItem(m.window, kLevel63Button));
          break;
        case kNotesBox: {
          // This bit is stored on each click and not on accepting; the other bits of the byte are
          // kept.
          const std::uint8_t notes = pref::Byte(kNotesOptions);
          pref::SetByte(kNotesOptions, IsItemChecked(m.window, kNotesBox) ? notes | kPrintNotesBit : notes & ~kPrintNotesBit);
          break;
        }
        case 1: AcceptTitleDialog(m.window, false); break;
        case kDefaultsButton: AcceptTitleDialog(m.window, true); break;
        case 2: platform::EndDialog(m.window, 0); break;
        case kHelpCommand: ShowContextHelp(m.window); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

void OpenLegendTitleDialog(WindowHandle dialog) {
  const TitleDialogState& state = TitleDialog();
  PrintLegendChoice& legend = *state.legend;
  // A title id of zero or less opens the dialog with an empty title, unless an accepted title is
  // still kept for that id.
  OpenCommonTitleControls(dialog, ShownTitle(state.titleCode, state.titleCode > 0 ? LoadResString(state.titleCode) : std::string()));
  platform::ShowItem(dialog, kBackgroundButton, static_cast<bool>(state.extras->chooseBackground));
  ShowBackgroundTableText(dialog, PrintEngine().backgroundChoice);
  // The legend is printed by default if it fits. If it does not, its edits and the accept button
  // are disabled, which leaves printing without legend or cancelling.
  legend.printLegend = legend.fits;
  for (int i = 0; i < kLegendLines; ++i) {
    const WindowHandle edit = platform::DialogItem(dialog, kFirstLegendEdit + i);
    platform::SetEditLimit(edit, kLegendLineLimit);
    platform::SetItemText(dialog, kFirstLegendEdit + i, LoadResString(kFirstLegendString + i));
    platform::EnableItem(dialog, kFirstLegendEdit + i, legend.printLegend);
  }
  platform::EnableItem(dialog, 1, legend.printLegend);
}

void AcceptLegendTitleDialog(WindowHandle dialog) {
  PrintLegendChoice& legend = *TitleDialog().legend;
  AcceptCommonTitleControls(dialog);
  for (int i = 0; i < kLegendLines; ++i) {
    // Lines are stored even when the legend is not printed, so callers must go by printLegend and
    // not by whether the lines have text.
    legend.lines[static_cast<std::size_t>(i)] = CutUtf8(platform::ItemText(dialog, kFirstLegendEdit + i), kLegendLineLimit);
  }
  platform::EndDialog(dialog, 1);
}

std::intptr_t TituloImpresion1DlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: OpenLegendTitleDialog(m.window); return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kCentreNameBox: ToggleHeaderCheck(m.window, true); break;
        case kLogoBox: ToggleHeaderCheck(m.window, false); break;
        case kBackgroundButton:
          // Sets the timetable flag and drops any other request flag before the background is
          // chosen.
          PrintEngine().requestFlags = kRequestTimetable;
          ChooseTitleBackground(m.window);
          break;
        case kNoLegendButton:
          // Must precede the accept call, which closes the dialog but leaves this flag alone.
          TitleDialog().legend->printLegend = false;
          AcceptLegendTitleDialog(m.window);
          break;
        case 1: AcceptLegendTitleDialog(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        case kHelpCommand: ShowContextHelp(m.window); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// Closes with a number from 1 to 99, or with -1 on cancel, so a caller only has to test the sign.
std::intptr_t PideNumCopiasDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: {
      CentreDialog(m.window);
      // Three characters: a third digit typed is caught and brought back to 99.
      platform::SetEditLimit(platform::DialogItem(m.window, kCopiesEdit), 3);
      const WindowHandle spin = platform::DialogItem(m.window, kCopiesSpin);
      platform::SetUpDownBuddy(spin, platform::DialogItem(m.window, kCopiesEdit));
      platform::SetUpDownRange(spin, 1, kMostCopies);
      // The last number of copies is offered again, brought into the range of the spin control.
      platform::SetItemInt(m.window, kCopiesEdit, std::clamp(PrintEngine().copies, 1, kMostCopies));
      // The creation parameter is the count of long timetables. A count of 0 is still shown; only
      // a negative one hides the line.
      const int longOnes = static_cast<int>(m.createParam);
      platform::ShowItem(m.window, kLongTimetablesText, longOnes >= 0);
      if (longOnes >= 0) {
        platform::SetItemText(m.window, kLongTimetablesText, LoadResString(kStrLongTimetables) + std::to_string(longOnes));
      }
      return 1;
    }
    case platform::Msg::Command:
      if (m.commandId == kCopiesEdit && m.notifyCode == platform::notify::kEditChange) {
        const int typed = platform::ItemInt(m.window, kCopiesEdit);
        const int kept = std::clamp(typed, 1, kMostCopies);
        // Typing 100 gives 99 and typing 0 gives 1. An empty field is left alone so that the user
        // can clear it before typing another number.
        if (typed != kept && !platform::ItemText(m.window, kCopiesEdit).empty()) platform::SetItemInt(m.window, kCopiesEdit, kept);
      } else if (m.commandId == 1) {
        // Clamped once more, because the field may be empty or not yet corrected when the dialog
        // is accepted.
        platform::EndDialog(m.window, std::clamp(static_cast<int>(platform::ItemInt(m.window, kCopiesEdit)), 1, kMostCopies));
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

// Runs a title dialog in the modal state, keeping the active dialog handle,
// with the help topic of the dialog while it is open.
int RunTitleDialog(std::string_view templateName, WindowHandle owner, platform::DialogProcedure procedure,
                   const TitleDialogState& state) {
  // Must be set before the dialog runs, as its Create message already reads the state.
  TitleDialog() = state;
  const int topic = ShellState().helpContextId;
  EnterModalState();
  const int result = platform::RunModalDialog(templateName, owner, procedure);
  LeaveModalStateKeepDialog();
  ShellState().helpContextId = topic;
  return result;
}

}  // namespace

// The low 16 bits name the first string and the high 16 bits an optional second one appended to
// it: 0x00010348 joins strings 840 and 1. The first part is cut to 200 characters and the joined
// title to 256; code 0 gives an empty title.
std::string PrintTitleOfCode(int titleCode, bool inDialog) {
  if (titleCode == 0) return {};
  const int low = titleCode & 0xFFFF;
  const int high = (titleCode >> 16) & 0xFFFF;
  // Applies only to a code with no second string; outside a dialog the label keeps its marks.
  if (inDialog && high == 0 && low >= kFirstFieldLabel && low <= kLastFieldLabel) return WithoutMarks(LoadResString(low));
  std::string title = CutUtf8(LoadResString(low), kLowTitleLimit);
  if (high != 0) title = CutUtf8(title + LoadResString(high), kWholeTitleLimit);
  return title;
}

void SyncHeaderChecks(WindowHandle dialog) {
  if (HeaderOptions() == 0) SetHeaderOptions(pref::kHeaderCentreName);
  SetItemChecked(dialog, kCentreNameBox, (HeaderOptions() & pref::kHeaderCentreName) != 0);
  SetItemChecked(dialog, kLogoBox, (HeaderOptions() & pref::kHeaderLogo) != 0);
}

// Clicking a part that is on switches to the other part alone, so the header never ends up with
// neither: from 0x03 the logo click gives 0x01, and from 0x01 the centre name click gives 0x02.
// Clicking a part that is off adds it. Without a logo nothing changes.
void ToggleHeaderCheck(WindowHandle dialog, bool centreName) {
  if (!HasLogo()) return;
  const std::uint8_t own = centreName ? pref::kHeaderCentreName : pref::kHeaderLogo;
  const std::uint8_t other = centreName ? pref::kHeaderLogo : pref::kHeaderCentreName;
  SetHeaderOptions((HeaderOptions() & own) != 0 ? other : static_cast<std::uint8_t>(HeaderOptions() | own));
  SyncHeaderChecks(dialog);
}

void ShowBackgroundTableText(WindowHandle dialog, int choice) {
  // The no-table bit wins over the table number; otherwise the low two bits count from zero, so
  // choice 2 is shown as table 3.
  const std::string table = (choice & kNoTableBit) != 0 ? LoadResString(kStrNoTable) : std::to_string(1 + (choice & 3));
  platform::SetItemText(dialog, kBackgroundButton, LoadResString(kStrBackgroundTable) + table);
}

// Loads the colour and font choices remembered for this report, runs the dialog or applies the
// defaults, and stores the choices again. Returns 0 for cancelled, 1 for print and 3 for text file
// output.
int RunPrintTitleDialog(WindowHandle owner, int titleCode, int reportBit, const TitleStepExtras& extras) {
  PrintJob& job = PrintEngine();
  const auto bit = static_cast<std::uint32_t>(reportBit);
  // Each report has its own bit in the two masks; the job takes its choices from there before the
  // dialog ticks its boxes from the job.
  job.colour = static_cast<std::uint8_t>((job.colour & ~1) | ((Mask(pref::kColourPrintMask) & bit) != 0 ? 1 : 0));
  job.severalFonts = (Mask(pref::kSeveralFontsMask) & bit) != 0 ? 1 : 0;
  int result = 1;
  if ((job.requestFlags & kRequestDefaults) == 0) {
    result = RunTitleDialog("TituloImpresion", owner, TituloImpresionDlgProc,
                            TitleDialogState{titleCode, &extras, nullptr, kTitleHelpTopic});
    // A negative dialog result is treated as a cancel.
    if (result < 0) result = 0;
  } else {
    // The box's own default: with no printer installed the print goes to a
    // PDF file, whatever the last print chose.
    job.toPdf = PrintsToPdf();
    job.title = CutUtf8(TitleOfCode(titleCode, false, extras), kTitleKeptWithoutDialog);
    // When the copies are to be asked after the layout, the question is left out here; the -1
    // below hides the line about long timetables.
    if ((reportBit & kReportBitsWithCopies) != 0 && !extras.copiesAfterLayout) {
      const int copies = PideNumCopias(owner, -1);
      if (copies < 0) result = 0;
      else job.copies = copies;
    }
  }
  // Also runs after a cancel. The job then still holds the values loaded above, so the report's
  // bits are written back as they were.
  SetMask(pref::kColourPrintMask, (job.colour & 1) != 0 ? Mask(pref::kColourPrintMask) | bit : Mask(pref::kColourPrintMask) & ~bit);
  SetMask(pref::kSeveralFontsMask, job.severalFonts != 0 ? Mask(pref::kSeveralFontsMask) | bit : Mask(pref::kSeveralFontsMask) & ~bit);
  return result;
}

int RunPrintTitleLegendDialog(WindowHandle owner, int titleStringId, PrintLegendChoice& legend,
                              const TitleStepExtras& extras) {
  const int result = RunTitleDialog("TituloImpresion1", owner, TituloImpresion1DlgProc,
                                    TitleDialogState{titleStringId, &extras, &legend, kLegendTitleHelpTopic});
  // This dialog has no text file result, so anything but 1 counts as cancelled.
  return result == 1 ? 1 : 0;
}

int PideNumCopias(WindowHandle owner, int longTimetables) {
  return RunDialogInModalLevel("PideNumCopias", owner, PideNumCopiasDlgProc, longTimetables);
}

}  // namespace services
