// "Prueba formatos": which groups, rooms and teachers the format test tries
// and which groups it places, where it goes on, whether it may change the
// subjects' permitted formats and relax the conditions, and how long it may
// search per unit; and its message about an element.
#include "setup/format_test_dialogs.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/relations/ordinary_rooms.h"
#include "model/records/format_test_settings.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/trial_findings.h"
#include "ui/element_selection.h"

namespace setup {
namespace {

using platform::WindowHandle;

// Drives the dialog that prepares a format test, and the short message about one of its elements.
// The selection holds one byte per element index and one bit per list row, so group 5, room 5 and
// teacher 5 share byte 5 without clashing. Choosing elements changes those bits at once, while the
// options and seconds are stored when one of three buttons closes the dialog to go on. These
// buttons differ in what they do to the stop point kept by the model.
constexpr int kFormatTestNext = 99;
constexpr int kFormatTestStart = 100;
constexpr int kMayChange = 107;
constexpr int kKeepConditions = 108;
constexpr int kStopKindText = 198;
constexpr int kStopElementText = 199;
constexpr int kRowList = 200;
constexpr int kSecondsEdit = 31;
constexpr int kMinSeconds = 2;
// Has to fit the signed 16-bit preference, whose highest value is 32767.
constexpr int kMaxSeconds = 30000;
constexpr int kSecondsDigits = 5;
constexpr int kUnitSecondsPreference = 190;  // 16-bit in the program preferences
constexpr int kHelpWhileLoading = 1119;
constexpr int kFormatTestHelpContext = 31125;
constexpr int kMessageHelpContext = 31123;
constexpr int kMessageLine1 = 100;
constexpr int kMessageLine2 = 101;
constexpr int kStrPlaceGroups = 4309;
constexpr int kStrChoose = 883;    // "Elija "
constexpr int kStrFirstMessage = 2300;
constexpr int kSelectionPurpose = 200;
constexpr std::string_view kCountSeparator = " - ";

struct OpenDialog {
  // Belongs to the caller and is set just while RunFormatTestDialog runs; Selection() must not be
  // called outside that time, as it dereferences the pointer unchecked.
  FormatTestSelection* selection = nullptr;
};
OpenDialog& OpenFormatTest() {
  static OpenDialog d;
  return d;
}
FormatTestSelection& Selection() { return *OpenFormatTest().selection; }

WindowHandle Rows(WindowHandle dialog) { return platform::DialogItem(dialog, kRowList); }

// The same bit marks a row in the option word and in an element's selection byte, so the row bits
// must stay clear of the model's two option flags.
std::uint8_t RowBit(int row) { return static_cast<std::uint8_t>(1 << row); }

// Elements beyond the end of the selection count as unmarked, so a selection shorter than the
// model's element count can be read.
bool Marked(int row, int element) {
  return element < static_cast<int>(Selection().size()) && (Selection()[element] & RowBit(row)) != 0;
}

int MarkedCount(int row) {
  int count = 0;
  for (int e = 0; e < model::ElementCountOfKind(FormatRowKind(row)); ++e) count += Marked(row, e) ? 1 : 0;
  return count;
}

std::string RowText(int row) {
  const int id = row == kFormatRowPlaceGroups ? kStrPlaceGroups : kStrKindNames + FormatRowKind(row);
  return services::LoadResString(id) + std::string(kCountSeparator) + std::to_string(MarkedCount(row));
}

// The rows with their counts; the selection and the caret stay.
void FillRows(WindowHandle dialog) {
  // Resetting the list loses selection and caret, so both are read first and put back once the
  // rows exist again.
  const WindowHandle list = Rows(dialog);
  const std::vector<int> chosen = platform::ListSelectedItems(list);
  const int caret = platform::ListCaret(list);
  platform::ListReset(list);
  for (int row = 0; row < kFormatRowCount; ++row) platform::ListAddItem(list, RowText(row));
  for (int row : chosen) platform::SetListSelected(list, row, true);
  if (caret >= 0) platform::SetListCaret(list, caret);
}

bool StopPointKept() {
  // The kind alone tells whether there is a stop point; the position may hold an old value.
  const int kind = model::FormatTestStopKind();
  return kind >= model::kGroups && kind <= model::kTeachers;
}

void ShowStopPoint(WindowHandle dialog) {
  // Both texts are cleared first because the early returns below would otherwise leave old ones
  // standing.
  platform::SetItemText(dialog, kStopKindText, "");
  platform::SetItemText(dialog, kStopElementText, "");
  const bool kept = StopPointKept();
  platform::EnableItem(dialog, 1, kept);
  platform::EnableItem(dialog, kFormatTestNext, kept);
  if (!kept) return;
  const int kind = model::FormatTestStopKind();
  platform::SetItemText(dialog, kStopKindText, services::LoadResString(kStrKindNames + kind));
  const int position = model::FormatTestStopPosition();
  // The position can lie past the last element, for instance after "next" moved on from the last
  // one. The kind then shows without an element, and both buttons stay enabled.
  if (position >= model::ElementCountOfKind(kind)) return;
  char text[400] = {};
  // The stop point is a place in the display order, not an element index, so it is translated
  // before the element is described.
  model::DescribeElement(model::ElementAtOrderPosition(kind, position), kind, text);
  platform::SetItemText(dialog, kStopElementText, platform::Utf8From1252(text));
}

void EnableStart(WindowHandle dialog) {
  platform::EnableItem(dialog, kFormatTestStart, platform::ListSelectedCount(Rows(dialog)) > 0);
}

std::intptr_t OnCreateFormatTest(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kHelpWhileLoading;
  services::SetUpNumberField(dialog, kSecondsEdit, kMinSeconds, kMaxSeconds, FormatTestUnitSeconds(), kSecondsDigits);
  // Writes the clamped value back, so a stored 0 becomes 2 even if the dialog is cancelled.
  SetFormatTestUnitSeconds(FormatTestUnitSeconds());
  ShowStopPoint(dialog);
  FillRows(dialog);
  const int options = model::FormatTestOptions();
  // Must follow FillRows, since there are no rows to select before it. The saved options then
  // decide which rows start selected.
  for (int row = 0; row < kFormatRowCount; ++row) platform::SetListSelected(Rows(dialog), row, (options & RowBit(row)) != 0);
  Tick(dialog, kMayChange, (options & model::kFormatMayChange) != 0);
  Tick(dialog, kKeepConditions, (options & model::kFormatKeepConditions) != 0);
  EnableStart(dialog);
  services::ShellState().helpContextId = kFormatTestHelpContext;
  return 1;
}

// The elements of the row, chosen in the element selection.
void ChooseRowElements(WindowHandle dialog, int row) {
  const int kind = FormatRowKind(row);
  const int count = model::ElementCountOfKind(kind);
  std::uint8_t* marks = model::ElementMarkArray();
  // An element the row does not offer goes in without the chosen mark, even if its bit is set in
  // the selection.
  for (int e = 0; e < count; ++e) {
    const bool offered = FormatRowOffers(row, e);
    marks[e] = static_cast<std::uint8_t>((offered ? ui::kMarkOffered : 0) | (offered && Marked(row, e) ? ui::kMarkChosen : 0));
  }
  // The entry after the last element is written too, so the mark array needs room for count + 1
  // entries.
  marks[count] = 0;
  services::ShellState().dialogPurposeCode = kSelectionPurpose;
  const std::string title = services::LoadResString(kStrChoose) + services::LoadResString(kStrKindNames + kind);
  const int result = ui::RunHazSelImpresion(dialog, title, ui::kKeepMarks, kind);
  // Set again on either outcome, so that help refers to this dialog once the selection has closed.
  services::ShellState().helpContextId = kFormatTestHelpContext;
  // A negative result leaves the selection as it was.
  if (result < 0) return;
  for (int e = 0; e < count && e < static_cast<int>(Selection().size()); ++e) {
    std::uint8_t& byte = Selection()[e];
    // Touches this row's bit alone: clearing row 0 in a byte of 5 leaves 4, and the mark of row 2
    // survives. The change goes straight into the caller's selection, so a later Cancel of the
    // main dialog does not undo it.
    byte = static_cast<std::uint8_t>((marks[e] & ui::kMarkChosen) != 0 ? byte | RowBit(row) : byte & ~RowBit(row));
  }
}

// A double click on an entry edits its elements.
void OnRowDoubleClicked(WindowHandle dialog) {
  const int row = platform::ListCaret(Rows(dialog));
  if (row < 0 || row >= kFormatRowCount) return;
  ChooseRowElements(dialog, row);
  // The counts in the row texts may have changed, so the list is rebuilt.
  FillRows(dialog);
  EnableStart(dialog);
}

// Common end of the three buttons that go on. A changed stop point must be stored before this
// call, which closes the dialog with 1.
void GoFormatTest(WindowHandle dialog) {
  int options = 0;
  for (int row : platform::ListSelectedItems(Rows(dialog))) options |= RowBit(row);
  if (Ticked(dialog, kMayChange)) options |= model::kFormatMayChange;
  if (Ticked(dialog, kKeepConditions)) options |= model::kFormatKeepConditions;
  model::SetFormatTestOptions(options);
  services::pref::SetInt16(kUnitSecondsPreference,
                           services::ClampedNumberField(dialog, kSecondsEdit, kMinSeconds, kMaxSeconds, false));
  platform::EndDialog(dialog, 1);
}

std::intptr_t OnFormatTestCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kRowList:
      if (m.notifyCode == platform::notify::kListSelChange) EnableStart(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) OnRowDoubleClicked(dialog);
      break;
    case kKeepConditions: EnableStart(dialog); break;
    case kFormatTestStart:
      // Starting afresh drops the kind, which is enough for StopPointKept to answer false; the
      // position stays but no longer counts.
      model::SetFormatTestStop(model::kFormatTestNoStop, model::FormatTestStopPosition());
      GoFormatTest(dialog);
      break;
    case kFormatTestNext:
      // Skips the element where the test stopped: position 4 becomes 5. Button 1 instead goes on
      // with the stop point unchanged.
      model::SetFormatTestStop(model::FormatTestStopKind(), model::FormatTestStopPosition() + 1);
      GoFormatTest(dialog);
      break;
    case 1: GoFormatTest(dialog); break;
    case 2: platform::EndDialog(dialog, 0); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: return 0;
  }
  return 1;
}

std::intptr_t PruebaFormatoProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateFormatTest(m.window);
    case platform::Msg::Command: return OnFormatTestCommand(m.window, m);
    default: return 0;
  }
}

// Carries the two lines to the dialog procedure, which reads them on creation.
struct TestMessage {
  std::string line1;
  std::string line2;
};
TestMessage& Shown() {
  static TestMessage m;
  return m;
}

std::intptr_t MensajePruebaForProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      services::ShellState().helpContextId = kMessageHelpContext;
      platform::SetItemText(m.window, kMessageLine1, Shown().line1);
      platform::SetItemText(m.window, kMessageLine2, Shown().line2);
      platform::GiveFocus(platform::DialogItem(m.window, 1));
      // Returning 0 tells the system to keep the focus just given to button 1 instead of setting
      // its own default.
      return 0;
    case platform::Msg::Command:
      switch (m.commandId) {
        case 1: platform::EndDialog(m.window, 0); return 1;
        case 2: platform::EndDialog(m.window, -1); return 1;
        case services::kHelpCommand: services::ShowContextHelp(m.window); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

}  // namespace

// Groups appear in two rows, one to be tried and one to be placed, each with its own bit; the
// other rows map to the kind one above their number.
int FormatRowKind(int row) { return row == kFormatRowPlaceGroups ? model::kGroups : row + 1; }

bool FormatRowOffers(int row, int element) {
  switch (row) {
    case kFormatRowGroups: return model::IsMultipleGroup(element) == 0;
    case kFormatRowRooms: return model::IsOrdinaryRoomOnePerEquivalence(element);
    // Element 0 is not offered as a teacher.
    case kFormatRowTeachers: return element > 0;
    default: return true;
  }
}

int FormatTestUnitSeconds() {
  // Clamped on reading as well, so callers get 2 to 30000 whatever is stored.
  return std::clamp(services::pref::Int16(kUnitSecondsPreference), kMinSeconds, kMaxSeconds);
}

void SetFormatTestUnitSeconds(int seconds) {
  services::pref::SetInt16(kUnitSecondsPreference, std::clamp(seconds, kMinSeconds, kMaxSeconds));
}

int RunFormatTestDialog(FormatTestSelection& selection) {
  OpenFormatTest().selection = &selection;
  const int result =
      services::RunDialogInModalLevel("PruebaFormato", services::ShellState().mainWindow, PruebaFormatoProcedure);
  OpenFormatTest().selection = nullptr;
  // Only GoFormatTest ends the dialog with 1; cancelling or any other result gives 0.
  return result == 1 ? 1 : 0;
}

int ShowFormatTestMessage(int code, int element, int kind) {
  Shown() = {};
  // Code 0 is a message on its own, string 2300 in the first line. Any other code puts its string
  // in the second, code 3 giving 2303, and leaves the first for the element, or blank when the
  // kind is out of range.
  std::string& text = code != 0 ? Shown().line2 : Shown().line1;
  if (code != 0 && kind >= model::kGroups && kind <= model::kTeachers) {
    Shown().line1 = platform::Utf8From1252(ElementLine(kind, element));
  }
  text = services::LoadResString(kStrFirstMessage + code);
  const int result = services::RunDialogInModalLevel("MensajePruebaFor", services::ShellState().mainWindow,
                                                     MensajePruebaForProcedure);
  return result == 0 ? 0 : -1;
}

}  // namespace setup
