/*
 * Shows one finding in a modeless window and holds the caller in a message loop until the user
 * answers. ShowTrialReportWindow sets the shared state, creates the dialog, whose Create message
 * fills the list, and waits; the buttons then store a result that ends the wait. The same result
 * tells the handlers whether an answer is still awaited or the window has stayed behind as a note,
 * in which case they change less. The rows are the only record of what is listed: ElementRowText
 * writes the numbers into them, and painting, marking and stepping read them back with RowNumber
 * and RowSecondNumber.
 */
#include "setup/trial_report_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/teacher_conditions.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "setup/condition_values.h"
#include "setup/dialog_basics.h"
#include "setup/list_search.h"
#include "setup/listed_unit_marks.h"
#include "setup/modeless_wait.h"
#include "setup/trial_findings.h"
#include "setup/trial_report_rows.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kLine1 = 100;
constexpr int kLine2 = 101;
constexpr int kParkButton = 110;
constexpr int kRowNumber = 1999;
constexpr int kReportList = 200;
constexpr int kInstruction = 1001;
constexpr int kConditionLabel = 2000;
constexpr int kConditionCombo = 2001;
constexpr int kReportSearchButton = 999;
constexpr int kReportDescription = 205;
constexpr int kStepKey = services::KeyCommand(platform::key::kF8);
constexpr int kReportHelpContext = 31015;
constexpr int kTeacherHelpContext = 31073;
constexpr int kClosedResult = 2;
constexpr int kLastConditionFinding = kLastStaggeringFinding;
// Bits 2 to 4, which GapModeDigits shows as 1, 2 and 3.
constexpr int kGapModeBits = 0x1C;

// The code is a copy of the current finding code, which is reset once the wait ends; a window
// parked as a note still needs its own code to paint its rows.
struct ReportWindowState {
  WindowHandle window = platform::kNoWindow;
  int result = kWindowPending;
  int code = kGeneralFinding;
};
ReportWindowState& Report() {
  static ReportWindowState s;
  return s;
}

// False as soon as the window has been answered, parked or closed. Marking the reported items and
// stepping a limit depend on it.
bool Pending() { return Report().result == kWindowPending; }
WindowHandle ReportList(WindowHandle dialog) { return platform::DialogItem(dialog, kReportList); }
bool IsDayLimitFinding(int d) { return d == kLowerDayLimitCode || d == kUpperDayLimitCode; }
bool IsElementKind(int kind) { return kind >= model::kSubjects && kind <= model::kTeachers; }

void AddTeachersInOrder(WindowHandle list, const std::vector<int>& teachers) {
  for (int t : teachers) platform::ListAddItem(list, ElementRowText(model::kTeachers, t));
}

std::vector<int> TeachersFromOne() {
  std::vector<int> teachers;
  for (int p = 0; p < model::ElementCountOfKind(model::kTeachers); ++p) {
    const int t = model::ElementAtOrderPosition(model::kTeachers, p);
    // Element 0 is left out, so every list built from this starts at teacher 1, in display order.
    if (t > 0) teachers.push_back(t);
  }
  return teachers;
}

// Codes 4096 and 4097 list the teachers by their day limit, lowest first.
std::vector<int> TeachersByDayLimit(int code) {
  // The code here is the condition's letter code (84 or 90), not the finding code. The mask drops
  // bit 7, so 0x83 and 3 rank equal, and the stable sort keeps such teachers in display order.
  std::vector<int> teachers = TeachersFromOne();
  std::stable_sort(teachers.begin(), teachers.end(), [code](int a, int b) {
    return (model::GetTeacherCondition(a, code) & 0x7F) < (model::GetTeacherCondition(b, code) & 0x7F);
  });
  return teachers;
}

void FillUnitRows(WindowHandle list, const std::vector<std::uint8_t>& flags) {
  // The index is the unit number, so slot 0 is skipped, and the shorter of the flags and the unit
  // count ends the loop. Flags 0, 1, 0, 1 give rows "1" and "3".
  for (std::size_t u = 1; u < flags.size() && static_cast<int>(u) <= model::UnitCount(); ++u) {
    if (flags[u] != 0) platform::ListAddItem(list, std::to_string(u));
  }
}

void FillSubjectUnitRows(WindowHandle list) {
  const std::vector<int>& units = TrialReport().subjectUnits;
  for (int p = 0; p < model::ElementCountOfKind(model::kSubjects); ++p) {
    const int s = model::ElementAtOrderPosition(model::kSubjects, p);
    // The vector is indexed by subject and may be shorter than the subject list. A subject whose
    // unit is out of range or invalid gets no row.
    if (s < 0 || static_cast<std::size_t>(s) >= units.size()) continue;
    const int unit = units[static_cast<std::size_t>(s)];
    if (unit >= 1 && unit <= model::UnitCount() && !model::IsUnitInvalid(unit)) {
      platform::ListAddItem(list, ElementRowText(model::kSubjects, s, unit));
    }
  }
}

// The longest entry list of the units listed: the range of the scroll bar.
void ResetUnitScroll(WindowHandle dialog) {
  int widest = 0;
  const WindowHandle list = ReportList(dialog);
  const bool subjectRows = Report().code == kSubjectUnitFinding || Report().code == kSubjectNoUnitFinding;
  for (int row = 0; row < platform::ListCount(list); ++row) {
    const std::string text = platform::ListItemText(list, row);
    // The unit is read from the row just as DrawUnitRow reads it, so range and painting agree.
    // Rows of 6 and 10 items give a maximum of 10.
    widest = std::max(widest, UnitItemCount(subjectRows ? RowSecondNumber(text) : std::atoi(text.c_str())));
  }
  ui::DialogListOffset().maximum = widest;
  ui::ResetDialogScroll(dialog);
}

// Returns the count to be shown after the first line, which is not always the number of rows: the
// unit, day limit and marked teacher lists return 0 and show none. The subject and unit findings
// are tested before the list kind because they fill the list in their own way whatever that kind
// is.
int FillListFinding(WindowHandle dialog, int d) {
  const WindowHandle list = ReportList(dialog);
  const int kind = TrialReport().listKind;
  int rows = 0;
  if (d == kSubjectUnitFinding || d == kSubjectNoUnitFinding) {
    FillSubjectUnitRows(list);
    ResetUnitScroll(dialog);
  } else if (kind == kListUnits) {
    FillUnitRows(list, TrialReport().unitFlags);
    ResetUnitScroll(dialog);
  } else if (d == kGapModeFinding) {
    const std::vector<int> teachers = TeachersFromOne();
    AddTeachersInOrder(list, teachers);
    for (int t : teachers) {
      // Every teacher is listed, but only those without a gap mode are counted, the same rows that
      // are painted highlighted.
      if ((model::ElementRecordAt(model::kTeachers, t)[kTeacherGapModeByte] & kGapModeBits) == 0) ++rows;
    }
    services::ShellState().helpContextId = kTeacherHelpContext;
  } else if (IsDayLimitFinding(d)) {
    AddTeachersInOrder(list, TeachersByDayLimit(d == kLowerDayLimitCode ? kMnCDCode : kMxCDCode));
    services::ShellState().helpContextId = kTeacherHelpContext;
  } else if (d == kWorkByteFinding || d == kTeacherFiguresFinding) {
    const std::uint8_t* marks = model::ElementMarkArray();
    for (int t : TeachersFromOne()) {
      // The mark byte is more than a flag here: it travels as the row's second number, and for the
      // work byte finding WorkByteDigits shows its bits.
      if (marks[t] != 0) platform::ListAddItem(list, ElementRowText(model::kTeachers, t, marks[t]));
    }
  } else if (IsElementKind(kind)) {
    rows = FillFlaggedElementList(list, kind);
  }
  return rows;
}

void FillConditionControls(WindowHandle dialog, int d) {
  platform::SetItemText(dialog, kConditionLabel, ConditionLabel(d));
  const WindowHandle combo = platform::DialogItem(dialog, kConditionCombo);
  for (const std::string& name : ConditionValueNames(d)) platform::ComboAddItem(combo, name);
  // A value beyond the names leaves the combo without a selection, and StoreComboValue then stores
  // nothing, so the condition keeps its value.
  platform::SetComboCurrent(combo, ConditionValue(d) < platform::ComboCount(combo) ? ConditionValue(d) : -1);
}

std::intptr_t OnCreateReport(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().helpContextId = kReportHelpContext;
  // The handle is recorded here, during creation; ShowTrialReportWindow does not store the one it
  // gets back.
  Report().window = dialog;
  const int d = Report().code;
  int rows = 0;
  // A negative code, the general finding, takes neither branch and shows just its two lines. Codes
  // below the first list finding can have a condition to edit; the list findings hide those
  // controls.
  if (d >= 0 && d < kFirstListFinding) {
    if (IsElementKind(TrialReport().listKind)) rows = FillFlaggedElementList(ReportList(dialog), TrialReport().listKind);
    if (d <= kLastConditionFinding) FillConditionControls(dialog, d);
  } else if (d >= kFirstListFinding) {
    platform::ShowItem(dialog, kConditionLabel, false);
    platform::ShowItem(dialog, kConditionCombo, false);
    rows = FillListFinding(dialog, d);
  }
  std::string line1 = TrialReport().line1;
  // The count goes in before the conversion from code page 1252, which leaves digits and brackets
  // unchanged.
  if (rows > 0) line1 += " (" + std::to_string(rows) + ")";
  platform::SetItemText(dialog, kLine1, platform::Utf8From1252(line1));
  platform::SetItemText(dialog, kLine2, platform::Utf8From1252(TrialReport().line2));
  platform::ShowItem(dialog, kInstruction, IsDayLimitFinding(d));
  platform::FocusItem(dialog, 1);
  return 0;
}

// The listed elements get selection mark 0, the others of the kind lose it;
// listed units keep their mark in bit 15 of their header.
void MarkReportedItems(WindowHandle dialog) {
  const int kind = TrialReport().listKind;
  const WindowHandle list = ReportList(dialog);
  if (IsElementKind(kind)) {
    // All marks of the kind are cleared first; done after the loop below, this would wipe the
    // marks just set.
    for (int e = 0; e < model::ElementCountOfKind(kind); ++e) model::SetElementMarkBit(0, e, kind, 0);
    for (int row = 0; row < platform::ListCount(list); ++row) {
      model::SetElementMarkBit(0, RowNumber(platform::ListItemText(list, row)), kind, 1);
    }
  } else if (kind == kListUnits && Report().code >= 0) {
    // Units are marked from the flags that filled the list, not from the rows.
    StoreUnitMarkBits(TrialReport().unitFlags);
  }
}

// The result is stored before the dialog ends, since ShowTrialReportWindow returns it after its
// wait. Clearing the handle makes TrialReportWindow report no window.
void Close(WindowHandle dialog, int result) {
  Report().result = result;
  Report().window = platform::kNoWindow;
  platform::EndDialog(dialog, result);
}

// While an answer is awaited, stopping leaves the reported items marked; closing a parked note
// only drops the list kind. The marks are read from the rows, so this comes before Close.
void Cancel(WindowHandle dialog) {
  GiveFocusBack();
  if (Pending()) {
    MarkReportedItems(dialog);
  } else {
    TrialReport().listKind = kListNone;
  }
  Close(dialog, -1);
}

void CancelAndKeep(WindowHandle dialog) {
  // On a window already parked, the button simply closes it.
  if (!Pending()) {
    Close(dialog, -1);
    return;
  }
  MarkReportedItems(dialog);
  // Nobody waits for an answer any more, so the controls for continuing, help, searching and
  // editing the condition are switched off.
  for (int id : {1, kHelpButton, kReportSearchButton, kConditionCombo}) platform::EnableItem(dialog, id, false);
  ParkAsNote(dialog);
  // The caller gets -1 as for a plain cancel, but the handle is kept, so the next report can find
  // this window and remove it.
  Report().result = -1;
}

void CloseFromSystemMenu(WindowHandle dialog) {
  // Unlike Cancel, closing from the system menu marks nothing, even while an answer is awaited.
  if (!Pending()) TrialReport().listKind = kListNone;
  Close(dialog, kClosedResult);
  GiveFocusBack();
}

void StoreComboValue(WindowHandle dialog) {
  const int d = Report().code;
  const int value = platform::ComboCurrent(platform::DialogItem(dialog, kConditionCombo));
  if (value < 0 || d < 0 || d > kLastConditionFinding) return;
  StoreConditionValue(d, value);
}

// Ctrl lowers the day limit of the teacher at the caret by 1, Shift raises
// it up to the condition's maximum.
void StepTeacherDayLimit(WindowHandle dialog) {
  const WindowHandle list = ReportList(dialog);
  const int row = platform::ListCaret(list);
  if (row < 0) return;
  const int teacher = RowNumber(platform::ListItemText(list, row));
  const int code = Report().code == kLowerDayLimitCode ? kMnCDCode : kMxCDCode;
  std::uint8_t* record = model::ElementRecordAt(model::kTeachers, teacher);
  const int value = model::ConditionValueByLetter(record, code, -1);
  int next = value;
  // Ctrl is tested first, so it wins when both keys are held. Testing the low seven bits for 0
  // keeps the subtraction from reaching bit 7: 0x81 becomes 0x80 and stays there.
  if (platform::IsKeyHeld(platform::key::kControl)) {
    if ((value & 0x7F) != 0) next = value - 1;
  } else if (platform::IsKeyHeld(platform::key::kShift)) {
    if ((value & 0x7F) < model::ConditionMaximum(code)) next = value + 1;
  }
  if (next == value) return;
  model::ConditionValueByLetter(record, code, next);
  // The row text holds no limit, so a redraw is enough to show the new one. The rows are not
  // sorted again and the teacher stays under the caret.
  platform::RedrawList(list);
}

void OnReportListChange(WindowHandle dialog) {
  const WindowHandle list = ReportList(dialog);
  const int row = platform::ListCaret(list);
  platform::SetItemText(dialog, kRowNumber, std::to_string(row + 1));
  const int kind = TrialReport().listKind;
  if (row >= 0 && IsElementKind(kind)) {
    platform::SetItemText(dialog, kReportDescription, ElementDescriptionText(kind, RowNumber(platform::ListItemText(list, row))));
  }
  // Selecting a row with Ctrl or Shift held therefore steps that teacher's limit at once, without
  // the step key. A parked note no longer changes limits.
  if (Pending() && IsDayLimitFinding(Report().code)) StepTeacherDayLimit(dialog);
}

// The kind of the elements listed: a list of elements is searched among
// its own kind; the subjects of the units' findings and the teachers of the
// day limits, which fill their list themselves, among theirs.
int ListKindOfSearch() {
  if (Report().code == kSubjectUnitFinding || Report().code == kSubjectNoUnitFinding) return model::kSubjects;
  if (IsElementKind(TrialReport().listKind)) return TrialReport().listKind;
  if (Report().code >= kFirstListFinding && TrialReport().listKind != kListUnits) return model::kTeachers;
  // This may be no element kind at all; the search command checks for that and then does nothing.
  return TrialReport().listKind;
}

std::intptr_t OnReportCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case 1:
      Report().code = 0;
      Close(dialog, 0);
      break;
    case 2: Cancel(dialog); break;
    case kParkButton: CancelAndKeep(dialog); break;
    case kConditionCombo:
      // The chosen value is stored when the combo loses the focus, not on each change of
      // selection.
      if (m.notifyCode == platform::notify::kComboKillFocus) StoreComboValue(dialog);
      break;
    case kReportList:
      if (m.notifyCode == platform::notify::kListSelChange) OnReportListChange(dialog);
      break;
    case kStepKey:
      if (Pending() && IsDayLimitFinding(Report().code)) StepTeacherDayLimit(dialog);
      break;
    case kReportSearchButton:
    case kSearchKey:
      if (IsElementKind(ListKindOfSearch())) SelectListItemFrom(dialog, kReportList, ListKindOfSearch());
      break;
    case kNotesKey:
      ui::ToggleNotesEditor();
      break;
    case kHelpButton: services::ShowContextHelp(dialog); break;
    default: return 0;
  }
  return 1;
}

std::intptr_t TrialReportProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateReport(m.window);
    case platform::Msg::Command: return OnReportCommand(m.window, m);
    case platform::Msg::Close: CloseFromSystemMenu(m.window); return 1;
    // Uses the window's own code, so a parked note is still painted for its finding after the
    // shared one is reset.
    case platform::Msg::DrawItem: DrawReportRow(*m.drawItem, Report().code); return 1;
    case platform::Msg::HScroll:
      if (m.control == platform::DialogItem(m.window, ui::kDialogScrollBar)) {
        ui::HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition);
      }
      return 1;
    case platform::Msg::VScroll: platform::RedrawList(ReportList(m.window)); return 0;
    default: return 0;
  }
}

}  // namespace

WindowHandle TrialReportWindow() { return Report().window; }

int ShowTrialReportWindow(std::string_view templateName, int /*parameter*/) {
  // A note left from an earlier report goes first, as there is one state for one window. The
  // handle may be out of date, hence the existence test.
  if (Report().window != platform::kNoWindow && platform::WindowExists(Report().window)) {
    platform::DestroyAppWindow(Report().window);
  }
  Report().window = platform::kNoWindow;
  Report().result = kWindowPending;
  // Code, result and offset have to be set before the dialog is created, because its Create
  // handler reads the code to fill the list and sets the scroll range.
  Report().code = TrialReport().findingCode;
  ui::DialogListOffset() = {};
  const WindowHandle dialog = platform::CreateModelessDialog(templateName, services::ShellState().mainWindow,
                                                            TrialReportProcedure);
  // A window that can't be created counts as a cancel, and the finding code is reset here too.
  if (dialog == platform::kNoWindow) {
    TrialReport().findingCode = kGeneralFinding;
    return -1;
  }
  services::ShellState().modelessDialog = dialog;
  platform::ShowWindowAs(dialog, platform::ShowMode::Normal);
  PumpUntilDialogCloses(dialog, Report().result);
  TrialReport().findingCode = kGeneralFinding;
  GiveFocusBack();
  return Report().result;
}

// Element 12 with code "MAT" and second number 340 becomes "M00012 340". An empty code gives a
// blank, so one character always precedes the digits. That character may take several bytes in
// UTF-8, which is why readers go through DigitsStart.
std::string ElementRowText(int kind, int element, int second) {
  char code[16] = {};
  model::FormatCodeLevel(kind, element, code);
  char digits[8] = {};
  std::snprintf(digits, sizeof digits, "%05d", element);
  std::string text(1, code[0] == 0 ? ' ' : code[0]);
  text = platform::Utf8From1252(text) + digits;
  if (second >= 0) text += " " + std::to_string(second);
  return text;
}

namespace {
// Where the five digits of an element row start: after its first character.
std::size_t DigitsStart(const std::string& rowText) {
  // Skips the continuation bytes of the first character: after "Á", two bytes long, the digits
  // start at 2 instead of 1.
  std::size_t at = 1;
  while (at < rowText.size() && (static_cast<unsigned char>(rowText[at]) & 0xC0) == 0x80) ++at;
  return at;
}
}  // namespace

// Text too short to hold digits gives 0, which is also a possible element number. Plain unit rows
// must not be read with this, as their first digit would be skipped: "340" would give 40.
int RowNumber(const std::string& rowText) {
  const std::size_t at = DigitsStart(rowText);
  return at < rowText.size() ? std::atoi(rowText.substr(at, 5).c_str()) : 0;
}

int RowSecondNumber(const std::string& rowText) {
  const std::size_t at = DigitsStart(rowText) + 5;
  // The blank after the five digits is what tells a second number from none: "M00012" gives -1,
  // "M00012 340" gives 340.
  if (at >= rowText.size() || rowText[at] != ' ') return -1;
  return std::atoi(rowText.c_str() + at + 1);
}

int FillFlaggedElementList(WindowHandle list, int kind) {
  const std::uint8_t* marks = model::ElementMarkArray();
  int rows = 0;
  for (int p = 0; p < model::ElementCountOfKind(kind); ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    // Order positions without an element, and elements beyond the mark array, are passed over and
    // not counted.
    if (e < 0 || e >= model::kElementMarkArraySize || marks[e] == 0) continue;
    platform::ListAddItem(list, ElementRowText(kind, e));
    ++rows;
  }
  return rows;
}

}  // namespace setup
