// "DatosImpreHor", the option sheet of the timetable prints.
#include "print/timetable_options_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/records/period_incompatibilities.h"
#include "model/undo/undo.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "print/output_element_list.h"
#include "print/output_lists.h"
#include "print/output_options.h"
#include "print/print_state.h"
#include "print/title_step.h"
#include "print/view_widths.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/print_service.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "ui/range_selection.h"
#include "print/view_options.h"

namespace print {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the option sheet in which the user picks elements, days, periods and print options for a
// timetable print. RunTimetableOptionsSheet points the shared Sheet() state at the caller's
// choices before the dialog opens; the creation handler copies them into the controls, commands
// keep linked boxes consistent, and accepting reads the controls back and stores them. The
// handlers depend on that shared state, so it has to be filled before the first message. Period
// fills take another path: they are written to the timetable at once, without waiting for the
// sheet to be accepted.
constexpr int kElementList = kOutputElementList;
constexpr int kSheetListIdBase = 90;  // + kind: the row layout of the element list
constexpr int kCaretPeriod = 301;
constexpr int kFirstWidthEdit = 2000;
constexpr int kFirstWidthUpDown = 1900;
constexpr int kLineWidthEdit = 2037;
constexpr int kLineWidthUpDown = 1937;
constexpr int kSubjectNotesLabel = 1807;
constexpr int kTeacherNotesLabel = 1808;
constexpr int kOptionalLabelFirst = 120;
constexpr int kOptionalThresholdEdit = 121;
constexpr int kOptionalThresholdUpDown = 122;
constexpr int kOptionalNameEdit = 124;
constexpr int kOptionalLabelLast = 125;
constexpr int kViewValuesButton = 994;
constexpr int kHelpButton = 1161;
constexpr int kFirstHelpContext = 1041;

// Check boxes of the option bytes.
constexpr int kBlankCompatibleBox = 700;
constexpr int kBlankIncompatibleBox = 701;
constexpr int kTeacherNumbersBox = 702;
constexpr int kPreferencesBox = 703;
constexpr int kWholeUnitsBox = 704;
constexpr int kOnlyWithClassesBox = 706;
constexpr int kPeriodsInColumnsBox = 707;
constexpr int kCombinedBox = 708;
constexpr int kHalfDayLineBox = 709;
constexpr int kCellTimesBox = 710;
constexpr int kNotesBox = 711;
constexpr int kPreferencesOnlyBox = 713;
constexpr int kTeacherPostsBox = 729;
constexpr int kRelativeHoursBox = 730;
constexpr int kLinkedGroupsBox = 731;
constexpr int kAbbreviationWithNameBox = 732;
constexpr int kSameSubjectBox = 850;

// The check boxes of option byte 5 and their bits.
struct CarryBox {
  int control;
  std::uint8_t bit;
};
constexpr CarryBox kCarryBoxes[] = {{721, kOptCarryRoomPerEntry}, {722, kOptCarryPreviousTeacher}, {724, kOptCarryMultipleGroups},
                                    {728, kOptCarryEqualHeights}, {848, kOptCarryWholeLevels}};
// The option bytes that are plain 0/1 check boxes.
struct ByteBox {
  int control;
  int byte;
};
constexpr ByteBox kByteBoxes[] = {{kBlankCompatibleBox, kOptBlankCompatible}, {kTeacherNumbersBox, kOptTeacherNumbers},
                                  {kPreferencesBox, kOptPreferences},         {kOnlyWithClassesBox, kOptOnlyWithClasses},
                                  {kPeriodsInColumnsBox, kOptPeriodsInColumns}, {kCombinedBox, kOptCombined},
                                  {kHalfDayLineBox, kOptHalfDayLine}};
// Controls off for every free timetable.
constexpr int kNotForFree[] = {kBlankCompatibleBox, kBlankIncompatibleBox, kPreferencesBox, kPreferencesOnlyBox,
                               kWholeUnitsBox, 721, 722, 724, 848, kSameSubjectBox, kNotesBox, kAbbreviationWithNameBox,
                               kTeacherNumbersBox};
constexpr int kStrFirstFill = 848;
constexpr int kFills = 10;
constexpr int kStrCombined = 772;
constexpr int kStrSubjectTotals = 12912;
constexpr int kMaxLineWidth = 8;
constexpr int kSheetOptionalOff = 255;
constexpr int kSheetOptionalLabelChars = 3;
constexpr int kMaxWidth = 99;
constexpr int kMaxExtra = 10;

// choices points to the caller's object and is valid just while RunTimetableOptionsSheet is
// running; that function resets it to null on the way out.
struct OpenTimetableSheet {
  int kind = 0;
  bool free = false;
  int titleCode = 0;
  TimetableOptionChoices* choices = nullptr;
  bool updating = false;  // widths being written by the sheet itself
};

OpenTimetableSheet& Sheet() {
  static OpenTimetableSheet sheet;
  return sheet;
}

bool Checked(WindowHandle dialog, int id) { return services::IsItemChecked(dialog, id); }
void Tick(WindowHandle dialog, int id, bool on) { services::SetItemChecked(dialog, id, on); }
// Gives a reference into the caller's choices, so an assignment through it takes effect at once.
// It may be used just while choices is set.
std::uint8_t& Byte(int n) { return Sheet().choices->options[static_cast<std::size_t>(n)]; }
bool IsTeachers() { return Sheet().kind == model::kTeachers; }
bool IsGroupsNotFree() { return Sheet().kind == model::kGroups && !Sheet().free; }
int WidthChoicesShown() { return Sheet().kind == model::kSubjects ? kSubjectWidthChoices : kWidthChoices; }

// The buttons that accept the sheet, by what is chosen; a run that only
// views the timetable writes no HTML or dBASE files.
void UpdateAcceptButtons(WindowHandle dialog) {
  UpdateOutputSelectionState(dialog, kElementList, kPeriodRowsPlain);
  if (!PrintState().viewOnlyRun) return;
  // Comes after the general update so that the two buttons end up disabled whatever the selection
  // is.
  for (int button : {kHtmlButton, kDbfButton}) platform::EnableItem(dialog, button, false);
}

// The code packs two string numbers: the low 16 bits give the first part, the high 16 bits an
// optional second. 0x00030002 loads string 2 and appends string 3; with a high half of 0 nothing
// is appended.
std::string TitleOfCode(int titleCode) {
  std::string title = services::LoadResString(titleCode & 0xFFFF);
  if ((titleCode >> 16) != 0) title += services::LoadResString(titleCode >> 16);
  return title;
}

void FillBackgroundCombo(WindowHandle dialog) {
  const WindowHandle combo = platform::DialogItem(dialog, kBackgroundCodeCombo);
  for (int f = 0; f < kFills; ++f) platform::ComboAddItem(combo, services::LoadResString(kStrFirstFill + f));
  platform::SetComboCurrent(combo, 0);
}

void ShowWidths(WindowHandle dialog) {
  // Setting the numbers makes the edits send change notifications, and the flag makes OnWidthEdit
  // ignore them until the values are in place.
  Sheet().updating = true;
  for (int w = 0; w < kWidthChoices; ++w) {
    const int high = w == kExtraWidthChoice || w == kExtraHeightChoice ? kMaxExtra : kMaxWidth;
    const WindowHandle upDown = platform::DialogItem(dialog, kFirstWidthUpDown + w);
    platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kFirstWidthEdit + w));
    platform::SetUpDownRange(upDown, 0, high);
    platform::SetEditLimit(platform::DialogItem(dialog, kFirstWidthEdit + w), 2);
    platform::SetItemInt(dialog, kFirstWidthEdit + w, Sheet().choices->widths[static_cast<std::size_t>(w)]);
  }
  const WindowHandle lineUpDown = platform::DialogItem(dialog, kLineWidthUpDown);
  platform::SetUpDownBuddy(lineUpDown, platform::DialogItem(dialog, kLineWidthEdit));
  platform::SetUpDownRange(lineUpDown, 1, kMaxLineWidth);
  platform::SetEditLimit(platform::DialogItem(dialog, kLineWidthEdit), 1);
  // Bits 1 to 3 hold the width less one: a byte of 0x07 masks to 0x06, shifts to 3 and shows as 4.
  platform::SetItemInt(dialog, kLineWidthEdit, ((Byte(kOptUnits) & kOptUnitsLineWidth) >> 1) + 1);
  Sheet().updating = false;
}

void ShowOptionBoxes(WindowHandle dialog) {
  for (const ByteBox& b : kByteBoxes) Tick(dialog, b.control, Byte(b.byte) != 0);
  Tick(dialog, kBlankIncompatibleBox, (Byte(kOptBlankIncompatible) & 1) != 0);
  Tick(dialog, kAbbreviationWithNameBox, (Byte(kOptBlankIncompatible) & kOptAbbreviationWithName) != 0);
  Tick(dialog, kWholeUnitsBox, (Byte(kOptUnits) & kOptUnitsWhole) != 0);
  Tick(dialog, kCellTimesBox, (Byte(kOptCellTimesNotes) & kOptCellTimes) != 0);
  Tick(dialog, kNotesBox, (Byte(kOptCellTimesNotes) & kOptNotes) != 0);
  Tick(dialog, kPreferencesOnlyBox, Byte(kOptPreferences) == kPreferencesOnly);
  for (const CarryBox& c : kCarryBoxes) Tick(dialog, c.control, (Byte(kOptCarry) & c.bit) != 0);
  Tick(dialog, kSameSubjectBox, Sheet().choices->sameSubjectHidden);
  const int kind = Sheet().kind;
  platform::ShowItem(dialog, kTeacherPostsBox, kind == model::kTeachers);
  platform::ShowItem(dialog, kRelativeHoursBox, IsGroupsNotFree());
  platform::ShowItem(dialog, kLinkedGroupsBox, IsGroupsNotFree());
  // The same bit 0x40 serves teachers' posts and groups' relative hours, so the kind decides which
  // box it ticks. The hidden one stays unticked.
  Tick(dialog, kTeacherPostsBox, kind == model::kTeachers && (Byte(kOptUnits) & kOptUnitsKindExtra) != 0);
  Tick(dialog, kRelativeHoursBox, IsGroupsNotFree() && (Byte(kOptUnits) & kOptUnitsKindExtra) != 0);
  Tick(dialog, kLinkedGroupsBox, IsGroupsNotFree() && (Byte(kOptUnits) & kOptUnitsLinkedGroups) != 0);
}

void ShowOptionalSubjects(WindowHandle dialog) {
  for (int id = kOptionalLabelFirst; id <= kOptionalLabelLast; ++id) platform::ShowItem(dialog, id, IsGroupsNotFree());
  if (!IsGroupsNotFree()) return;
  const WindowHandle upDown = platform::DialogItem(dialog, kOptionalThresholdUpDown);
  platform::SetUpDownBuddy(upDown, platform::DialogItem(dialog, kOptionalThresholdEdit));
  platform::SetUpDownRange(upDown, 0, kSheetOptionalOff);
  platform::SetEditLimit(platform::DialogItem(dialog, kOptionalThresholdEdit), 3);
  const int threshold = Sheet().choices->optionalThreshold;
  // Both 0 and 255 mean off; the sheet shows 255 for either.
  platform::SetItemInt(dialog, kOptionalThresholdEdit, threshold == 0 ? kSheetOptionalOff : threshold);
  platform::SetEditLimit(platform::DialogItem(dialog, kOptionalNameEdit), kSheetOptionalLabelChars);
  platform::SetItemText(dialog, kOptionalNameEdit, Sheet().choices->optionalLabel);
}

// What the kind and the free flag leave on; the day boxes of the days the
// timetable has.
void EnableForKind(WindowHandle dialog) {
  const int kind = Sheet().kind;
  const bool free = Sheet().free;
  for (int id : kNotForFree) platform::EnableItem(dialog, id, !free);
  platform::EnableItem(dialog, kBlankIncompatibleBox, !free && model::HasPeriodIncompatibilities(-1));
  // Groups and rooms can have teacher numbers on their own; teachers need whole units ticked as
  // well. OnOptionBox repeats the teachers' rule on later clicks.
  platform::EnableItem(dialog, kTeacherNumbersBox,
                       !free && ((kind == model::kGroups || kind == model::kRooms) ||
                                 (kind == model::kTeachers && Checked(dialog, kWholeUnitsBox))));
  platform::EnableItem(dialog, kWholeUnitsBox, !free && kind != model::kSubjects);
  platform::EnableItem(dialog, kSameSubjectBox, !free && kind != model::kSubjects);
  platform::EnableItem(dialog, kTeacherPostsBox, !free);
  platform::EnableItem(dialog, kHalfDayLineBox, model::DayTables().dayHalfCount > 1);
  // One box and one option byte serve two purposes: for teachers they stand for the subject
  // totals, hence the other text below.
  platform::ShowItem(dialog, kCombinedBox, kind != model::kRooms);
  platform::SetItemText(dialog, kCombinedBox,
                        services::LoadResString(kind == model::kTeachers ? kStrSubjectTotals : kStrCombined));
  for (int id : {kFirstWidthEdit + 7, kFirstWidthEdit + 8, kFirstWidthUpDown + 7, kFirstWidthUpDown + 8,
                 kSubjectNotesLabel, kTeacherNotesLabel}) {
    platform::EnableItem(dialog, id, kind != model::kSubjects && !free);
  }
  for (int day = 0; day < model::kMaxDays; ++day) {
    Tick(dialog, kFirstDayMarkBox + day, day < model::DayCount());
    platform::EnableItem(dialog, kFirstDayMarkBox + day, day < model::DayCount());
  }
}

std::intptr_t OnCreateTimetableSheet(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  platform::SetDialogCaption(dialog, TitleOfCode(Sheet().titleCode));
  const int kind = Sheet().kind;
  FillOutputElementList(dialog, kind, kind + kSheetListIdBase);
  FillBackgroundCombo(dialog);
  FillDayPeriodLists(dialog, kPeriodRowsBackground);
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  for (int p = 0; p < platform::ListCount(periods); ++p) {
    if (platform::ListSelected(periods, p)) PrintMark(p) |= kMarkPeriodScratch;
  }
  ShowWidths(dialog);
  ShowOptionBoxes(dialog);
  ShowHourTypeBoxes(dialog, Sheet().kind, Sheet().free);
  ShowOptionalSubjects(dialog);
  EnableForKind(dialog);
  EnableLevel63ButtonForUnits(dialog);
  UpdateAcceptButtons(dialog);
  services::ShellState().helpContextId = kFirstHelpContext + kind;
  FillTermKindCombo(dialog);
  platform::SetListCaret(periods, 0);
  platform::FocusItem(dialog, kPeriodList);
  return 0;
}

// ---- Reading the sheet.

void ReadOptionBoxes(WindowHandle dialog) {
  for (const ByteBox& b : kByteBoxes) {
    if (b.control == kCombinedBox && Sheet().kind == model::kRooms) continue;  // hidden: the value stays
    Byte(b.byte) = Checked(dialog, b.control) ? 1 : 0;
  }
  Byte(kOptBlankIncompatible) = static_cast<std::uint8_t>((Checked(dialog, kBlankIncompatibleBox) ? 1 : 0) |
                                                          (Checked(dialog, kAbbreviationWithNameBox) ? kOptAbbreviationWithName : 0));
  // The loop has just reduced the byte to 0 or 1, so the value 3 is put back here, and not when
  // the main preferences box is unticked.
  if (Byte(kOptPreferences) != 0 && Checked(dialog, kPreferencesOnlyBox)) Byte(kOptPreferences) = kPreferencesOnly;
  Byte(kOptCellTimesNotes) = static_cast<std::uint8_t>((Checked(dialog, kCellTimesBox) ? kOptCellTimes : 0) |
                                                       (Checked(dialog, kNotesBox) ? kOptNotes : 0));
}

// Builds the byte from zero, so a bit without a box in kCarryBoxes does not survive accepting.
// With the five boxes ticked the result is 0x8F.
void ReadCarryBoxes(WindowHandle dialog) {
  std::uint8_t carry = 0;
  for (const CarryBox& c : kCarryBoxes) carry |= Checked(dialog, c.control) ? c.bit : 0;
  Byte(kOptCarry) = carry;
}

// Packs the whole units bit, the line width and the bits of the kind. Line width 4 with whole
// units gives 1 | (3 << 1) = 7. The clamp to 8 keeps the shifted part at 0x0E or below, clear of
// the bits 0x40 and 0x80 set afterwards.
void ReadUnitsByte(WindowHandle dialog) {
  const int line = std::clamp(platform::ItemInt(dialog, kLineWidthEdit), 1, kMaxLineWidth);
  std::uint8_t units = static_cast<std::uint8_t>((Checked(dialog, kWholeUnitsBox) ? kOptUnitsWhole : 0) | ((line - 1) << 1));
  if (IsTeachers() && Checked(dialog, kTeacherPostsBox)) units |= kOptUnitsKindExtra;
  if (IsGroupsNotFree() && Checked(dialog, kRelativeHoursBox)) units |= kOptUnitsKindExtra;
  if (IsGroupsNotFree() && Checked(dialog, kLinkedGroupsBox)) units |= kOptUnitsLinkedGroups;
  Byte(kOptUnits) = units;
}

// Checks the selection before anything is read into the choices: with no element chosen, or a zero
// from the day and period selection, it returns and the sheet stays open. Otherwise it reads the
// controls, stores the record, sets up the print request and ends the dialog with the number that
// MarkSelectedFromListBox returned, which is at least 1.
void AcceptTimetableSheet(WindowHandle dialog, int button) {
  const int kind = Sheet().kind;
  const int chosen = ui::MarkSelectedFromListBox(platform::DialogItem(dialog, kElementList), kind);
  if (chosen < 1 || ReadDayPeriodSelection(dialog, kPeriodRowsPlain) == 0) return;
  for (int p = 0; p < model::kMaxPeriods; ++p) PrintMark(p) &= static_cast<std::uint8_t>(~kMarkPeriodScratch);
  TimetableOptionChoices& choices = *Sheet().choices;
  for (int w = 0; w < WidthChoicesShown(); ++w) {
    choices.widths[static_cast<std::size_t>(w)] = ClampWidthChoice(w, platform::ItemInt(dialog, kFirstWidthEdit + w));
  }
  choices.sameSubjectHidden = kind != model::kSubjects && Checked(dialog, kSameSubjectBox);
  ReadOptionBoxes(dialog);
  ReadCarryBoxes(dialog);
  ReadUnitsByte(dialog);
  ReadHourTypeBoxes(dialog, Sheet().kind);
  if (IsGroupsNotFree()) {
    choices.optionalThreshold = std::clamp(platform::ItemInt(dialog, kOptionalThresholdEdit), 0, kSheetOptionalOff);
    choices.optionalLabel = platform::ItemText(dialog, kOptionalNameEdit);
  }
  StoreTimetableOptionChoices(kind, Sheet().free, choices);
  services::PrintJob& job = services::PrintEngine();
  job.requestFlags = services::kRequestTimetable | (button == kDefaultsButton ? services::kRequestDefaults : 0);
  PrintState().outputTarget = button == kHtmlButton ? kOutputHtml : button == kDbfButton ? kOutputDbf : kOutputPrinter;
  platform::EndDialog(dialog, chosen);
}

// ---- Commands.

// A click on an option check box: the rules that tie the boxes together.
void OnOptionBox(WindowHandle dialog, int id) {
  // While preferences are ticked, a click on an option box ticks both blank period boxes again, so
  // one unticked by hand does not stay off. A disabled box is left alone, for example when the
  // timetable has no incompatible periods. The preferences-only box cannot stay ticked without the
  // main one.
  if (Checked(dialog, kPreferencesBox)) {
    for (int box : {kBlankCompatibleBox, kBlankIncompatibleBox}) {
      if (platform::ItemEnabled(dialog, box)) Tick(dialog, box, true);
    }
  } else {
    Tick(dialog, kPreferencesOnlyBox, false);
  }
  if (IsTeachers()) {
    const bool whole = Checked(dialog, kWholeUnitsBox);
    // For teachers the numbers depend on whole units. The tick is removed as well as the box
    // disabled, since ReadOptionBoxes reads ticks without asking whether a box is enabled.
    if (!whole) Tick(dialog, kTeacherNumbersBox, false);
    platform::EnableItem(dialog, kTeacherNumbersBox, whole && !Sheet().free);
  }
  // Combined and linked groups exclude each other: ticking one unticks the other. The opposite
  // direction is in OnTimetableSheetCommand.
  if (IsGroupsNotFree() && id == kCombinedBox && Checked(dialog, kCombinedBox)) Tick(dialog, kLinkedGroupsBox, false);
}

// A typed width brought into its range; a teacher width that cannot hold
// "(n)" unticks "Poner número profesor".
void OnWidthEdit(WindowHandle dialog, int id) {
  if (Sheet().updating) return;
  const int which = id - kFirstWidthEdit;
  const int typed = platform::ItemInt(dialog, id);
  const int value = ClampWidthChoice(which, typed);
  if (value != typed) {
    // Writing the corrected number raises another change notification, which the flag stops from
    // being handled here again. Typing 25 as the extra width puts 10 in the edit.
    Sheet().updating = true;
    platform::SetItemInt(dialog, id, value);
    Sheet().updating = false;
  }
  if (which == model::kTeachers && value < kTeacherNumberMinWidth) Tick(dialog, kTeacherNumbersBox, false);
}

// "Valores Ver Horario": the timetable view's options and widths.
void TakeViewValues(WindowHandle dialog) {
  using print::Option;
  Tick(dialog, kBlankCompatibleBox, Option(print::kPrefCompatibleBlank));
  Tick(dialog, kBlankIncompatibleBox, Option(print::kPrefIncompatibleBlank));
  Tick(dialog, kTeacherNumbersBox, Option(print::kPrefTeacherNumbers));
  Tick(dialog, kPreferencesBox, Option(print::kPrefShowMarks));
  Tick(dialog, kWholeUnitsBox, Option(print::kPrefWholeUnits));
  Tick(dialog, kPeriodsInColumnsBox, Option(print::kPrefPeriodsAcross));
  // The combined box is hidden for rooms and ReadOptionBoxes skips it, so the view's value goes
  // straight into the byte.
  if (Sheet().kind == model::kRooms) Byte(kOptCombined) = Option(print::kPrefEquivalentRooms) ? 1 : 0;
  if (IsTeachers()) Tick(dialog, kCombinedBox, Option(print::kPrefSubjectTotals));
  Tick(dialog, kCellTimesBox, Option(print::kPrefCellExtras, print::kCellHours));
  Tick(dialog, kNotesBox, Option(print::kPrefCellExtras, print::kCellNotes));
  Sheet().updating = true;
  for (int w = 0; w < kWidthChoices; ++w) platform::SetItemInt(dialog, kFirstWidthEdit + w, print::ViewWidth(w));
  Sheet().updating = false;
  // Ticks set from code bring no click, so the ties between the boxes are applied here by hand.
  OnOptionBox(dialog, kViewValuesButton);
}

void OnDayPeriodList(WindowHandle dialog, const Message& m) {
  const WindowHandle list = platform::DialogItem(dialog, m.commandId);
  const int caret = platform::ListCaret(list);
  if (m.commandId == kPeriodList) {
    // The caret counts from 0 and is shown from 1. The number follows each notification of the
    // list, while the selection is extended on a selection change alone.
    platform::SetItemText(dialog, kCaretPeriod, std::to_string(caret + 1));
    if (m.notifyCode == platform::notify::kListSelChange) SelectPeriodRowsWithBackground(dialog, caret, kPeriodList);
  } else if (m.notifyCode == platform::notify::kListSelChange) {
    ui::ShiftSelectRange(dialog, caret, kDayList);
  }
}

void OnKeyCommand(WindowHandle dialog, int id) {
  if (id == services::KeyCommand(platform::key::kF2)) {
    ui::SelectListItemByKey(dialog, kElementList, Sheet().kind, true);
  } else if (id == services::KeyCommand(platform::key::kF8)) {
    const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
    const int caret = platform::ListCaret(periods);
    // F8 paints a fill just on a row that is selected; a negative caret stands for no row.
    if (caret >= 0 && platform::ListSelected(periods, caret)) ApplyFillToPeriodRow(dialog, caret);
  } else if (id == services::KeyCommand(platform::key::kF12)) {
    ui::ToggleNotesEditor();
  }
}

bool IsOptionBox(int id) {
  return (id >= kBlankCompatibleBox && id <= kNotesBox && id != 705) || id == kPreferencesOnlyBox;
}

// Sends a command to its handler. The first matching branch wins, so the order counts: exact
// numbers come before the open-ended test for key commands, and the button range after it is
// reached just by numbers below kKeyCommandBase. Branches that run to the end finish with
// UpdateAcceptButtons, because they may have changed the selection. Width edits return early as
// they do not touch it, and accepting and cancelling return because the dialog may be ending.
void OnTimetableSheetCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  if (id == kElementList) {
    FollowOutputElementList(dialog, m, Sheet().kind);
  } else if (id == kDayList || id == kPeriodList) {
    OnDayPeriodList(dialog, m);
  } else if (id >= kFirstWidthEdit && id < kFirstWidthEdit + kWidthChoices) {
    if (m.notifyCode == platform::notify::kEditUpdate || m.notifyCode == platform::notify::kEditChange) OnWidthEdit(dialog, id);
    return;
  } else if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // The level 63 dialog ran on top, so the sheet is made the active dialog again. Its button is
    // redrawn because it is painted from the current level 63 kinds, which may have changed.
    services::ShellState().activeDialog = dialog;
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
  } else if (id == kLinkedGroupsBox) {
    if (Checked(dialog, kLinkedGroupsBox)) Tick(dialog, kCombinedBox, false);
  } else if (id >= kFirstHourTypeBox && id <= kRealGroupTeachersBox) {
    FollowHourTypeBoxes(dialog, Sheet().kind, Sheet().free);
  } else if (id == kViewValuesButton) {
    TakeViewValues(dialog);
  } else if (IsOptionBox(id)) {
    OnOptionBox(dialog, id);
  } else if (id == kTermCombo) {
    const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
    // A combo without a chosen row gives a negative number, which must not become the print term.
    if (row >= 0) files::SetPrintTerm(row);
  } else if (id == 1 || id == kDefaultsButton || id == kHtmlButton || id == kDbfButton) {
    AcceptTimetableSheet(dialog, id);
    return;
  } else if (id == 2) {
    platform::EndDialog(dialog, -1);
    return;
  } else if (id == kHelpButton) {
    services::ShowContextHelp(dialog);
  } else if (id >= services::kKeyCommandBase) {
    OnKeyCommand(dialog, id);
  } else if (id >= kMorningButton && id <= kFirstHourTypeButton + kHourTypeBoxes - 1) {
    SelectPeriodsByButton(dialog, id, kPeriodRowsBackground);
  } else {
    ui::HandleListLayoutCommandFor(dialog, id, Sheet().kind + kSheetListIdBase, true, Sheet().kind, kElementList, 0);
  }
  UpdateAcceptButtons(dialog);
}

void DrawTimetableSheetItem(const platform::DrawItemInfo& item) {
  if (item.controlId == kLevel63Button) {
    DrawLevel63Button(item, CurrentLevel63Kinds());
  } else {
    DrawOutputListItem(item, Sheet().kind, Sheet().kind + kSheetListIdBase);
  }
}

std::intptr_t DatosImpreHorDlgProc(const Message& m) {
  const WindowHandle dialog = m.window;
  switch (m.id) {
    case Msg::Create: return OnCreateTimetableSheet(dialog);
    case Msg::MeasureItem:
      // Windows may ask for the item height before the creation message, so the kind has to come
      // from Sheet(), which is filled before the dialog opens, and not from anything set on
      // creation.
      if (m.measureItem != nullptr) MeasureOutputListItem(*m.measureItem, Sheet().kind + kSheetListIdBase);
      return 1;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTimetableSheetItem(*m.drawItem);
      return 1;
    case Msg::Command: OnTimetableSheetCommand(dialog, m); return 1;
    default: return 0;
  }
}

// Whether a period row's fill changed on the ticked days, after setting it.
bool PaintFillOnTickedDays(WindowHandle dialog, int period, int fill) {
  bool changed = false;
  for (int day = 0; day < model::DayCount(); ++day) {
    if (!Checked(dialog, kFirstDayMarkBox + day)) continue;
    std::uint8_t& byte = files::PeriodFill(day, period);
    // The fill takes the low four bits and the high four are kept: byte 0x35 with fill 7 becomes
    // 0x37.
    const std::uint8_t value = static_cast<std::uint8_t>((byte & 0xF0) | (fill & 0x0F));
    changed = changed || value != byte;
    byte = value;
  }
  return changed;
}

// The period's hour types, "Mañana" or "Tarde" cover it.
bool ButtonCoversPeriod(int controlId, int period) {
  const model::DerivedDayTables& t = model::DayTables();
  // The morning limits are entries 0 and 1, the afternoon limits 2 and 3, both ends included. For
  // an hour type button the distance from the first button is the bit: the third button tests 1 <<
  // 2 = 4.
  if (controlId == kMorningButton) return period >= t.dayHalfRanges[0] && period <= t.dayHalfRanges[1];
  if (controlId == kAfternoonButton) return period >= t.dayHalfRanges[2] && period <= t.dayHalfRanges[3];
  return (model::PeriodHourTypes(period) & (1 << (controlId - kFirstHourTypeButton))) != 0;
}

}  // namespace

// Paints the chosen fill on the ticked days and refreshes the period's row. The data is marked
// modified just when a byte really changed, so repeating the same fill leaves both data and list
// alone.
void ApplyFillToPeriodRow(WindowHandle dialog, int period) {
  const int fill = platform::ComboCurrent(platform::DialogItem(dialog, kBackgroundCodeCombo));
  // The fill is tested first: with no combo choice, -1 must not reach the painting, where its low
  // four bits would be stored as 15.
  if (fill < 0 || !PaintFillOnTickedDays(dialog, period, fill)) return;
  model::MarkDataModified();
  const WindowHandle list = platform::DialogItem(dialog, kPeriodList);
  if (period >= platform::ListCount(list)) return;
  // The row is replaced to show the new background, and a fresh row comes unselected, so the
  // selection is put back last.
  platform::ListDeleteItem(list, period);
  InsertPeriodListRow(dialog, period, kPeriodRowsBackground);
  platform::SetListSelected(list, period, true);
}

// Selects or clears the rows a button covers, depending on the yes box. Clearing changes the
// selection alone; selecting also paints the fill or sets the day marks, as rowMode says.
// ApplyFillToPeriodRow puts its row back at the same index, so the loop can go on counting while
// rows are replaced.
void SelectPeriodsByButton(WindowHandle dialog, int controlId, int rowMode) {
  const bool select = Checked(dialog, kSelectYes);
  const WindowHandle list = platform::DialogItem(dialog, kPeriodList);
  for (int p = 0; p < platform::ListCount(list); ++p) {
    if (!ButtonCoversPeriod(controlId, p)) continue;
    platform::SetListSelected(list, p, select);
    if (!select) continue;
    if (rowMode == kPeriodRowsBackground) ApplyFillToPeriodRow(dialog, p);
    if (rowMode == kPeriodRowsDayMarks) SetDayMarksOfPeriod(dialog, p);
  }
}

int RunTimetableOptionsSheet(WindowHandle owner, int titleCode, TimetableOptionChoices& choices) {
  const TimetablePrintState& state = PrintState();
  Sheet() = OpenTimetableSheet{state.elementKind, state.freeTimetable, titleCode, &choices, false};
  // On re-entry the caller's choices are shown as they are, so what an earlier run left in them is
  // not overwritten from the stored record.
  if (!state.dialogReentry) {
    choices = LoadTimetableOptionChoices(state.elementKind, state.freeTimetable, model::HasPeriodIncompatibilities(-1));
    TakeViewWidthsWhenNoneKept(choices.widths, kWidthChoices, ClampWidthChoice);
  }
  const int result = services::RunDialogInModalLevel("DatosImpreHor", owner, DatosImpreHorDlgProc);
  Sheet().choices = nullptr;
  // A result below 1, a cancel included, becomes -1, so callers need a single test.
  return result >= 1 ? result : -1;
}

}  // namespace print
