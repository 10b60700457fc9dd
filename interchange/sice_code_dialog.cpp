// "Elija código de " with SICE codes: CodigoDatSice1 for subjects (the
// subjects' table beside the activities' table: a subject takes the number
// of its record and an activity's code) and CodigoDatSice2 for groups,
// rooms, teachers and the periods of the day; one procedure for both. The
// records are shown column by column and ordered by the column chosen in
// "Orden:".
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "interchange/code_dialog_state.h"
#include "interchange/code_list_drawing.h"
#include "interchange/code_lookup_list.h"
#include "interchange/interchange.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/notes_editor.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

namespace sice = files::sice;

constexpr int kSiceHeading = 100;
constexpr int kSiceTypeLabel = 101;
constexpr int kSiceNumberLabel = 102;
constexpr int kSiceActivityNumber = 104;
constexpr int kSiceOrderCombo = 106;
constexpr int kSiceList = 200;
constexpr int kSiceActivityList = 300;
constexpr int kSiceScroll = 112;
constexpr int kSiceActivityScroll = 113;
constexpr int kSiceSkip = 109;
constexpr int kSiceAccept = 110;
constexpr int kSiceSameIntervals = 160;
constexpr int kSiceEdit = 162;
constexpr int kSiceActivityOnly = 990;
constexpr int kSiceSearch = 999;
constexpr int kSiceHelp = 31101;
constexpr int kStrSiceFileOrder = 10648;    // "Importación"
constexpr int kStrSiceCodeColumn = 10649;   // "Código"
// Column 0 has its own text; for the others, mode 1 and column 2 give 10650 + 10 + 1 = 10661.
constexpr int kStrFirstSiceColumn = 10650;  // + 10 x mode + column - 1
constexpr int kSiceModifiedBits = 0x3FB;
constexpr int kSiceColumnGap = 8;       // average character widths between columns
constexpr int kSiceRowsAbove = 5;
// Set in the stored order byte for a descending list. The remaining bits are 0 for the file's
// order or the column plus one: 0x82 is the second column, descending.
constexpr int kSiceDescending = 0x80;
constexpr int kSicePeriods = 4;
constexpr int kSiceActivityMode = 5;
constexpr int kSiceDayColumn = 2;
constexpr int kSiceSubjectNumberWidth = 10;
constexpr int kSiceTypeAt = 170;
constexpr int kSiceTypeWidth = 6;
constexpr int kSiceLastDescriptionByte = 158;  // a type is appended only to a description ending before it
constexpr int kSiceDescriptionAt = 20;
// The model's field for a period's code is wider than the four characters of a record, so codes
// are padded with blanks to this width.
constexpr int kSicePeriodCodeWidth = 12;

// Offsets in characters within a record; `end` is the first character after the column.
struct SiceColumn {
  int start;
  int end;
};

// The columns of each mode's records (subjects, groups, rooms, teachers,
// periods, activities) and the record's length without its line feed.
const std::vector<SiceColumn>& SiceColumns(int mode) {
  // Indexed by mode, in the same order as kSiceRecordWidths; a new mode needs an entry in both.
  // The subjects' last column is the type, which ReadSiceRows may also copy into the description.
  static const std::array<std::vector<SiceColumn>, 6> columns = {{
      {{0, 20}, {20, 170}, {170, 176}},
      {{0, 10}, {10, 13}, {13, 16}, {16, 19}, {19, 22}, {22, 32}, {32, 34}},
      {{0, 10}, {10, 80}, {80, 180}},
      {{0, 4}, {4, 94}, {94, 144}},
      {{0, 4}, {4, 7}, {7, 8}, {8, 13}, {13, 18}},
      {{0, 4}, {4, 64}, {64, 65}, {65, 67}},
  }};
  return columns[static_cast<std::size_t>(mode)];
}
// The line feed is taken off here; ReadSiceRows adds it back as the step from one record to the
// next.
constexpr std::array<int, 6> kSiceRecordWidths = {sice::kSubjectRecord - 1, sice::kGroupRecord - 1, sice::kRoomRecord - 1,
                                                  sice::kTeacherRecord - 1, sice::kPeriodRecord - 1, sice::kActivityRecord - 1};
// Has no entry for activities, which are read separately and only beside the subjects.
constexpr std::array<int, 5> kSiceTables = {files::kSubjectTable, files::kGroupTable, files::kRoomTable, files::kTeacherTable,
                                            files::kPeriodTable};

// One state serves both dialogs. The functions that open them fill it before the dialog runs, the
// procedure and its helpers read it, and RunSiceDialog clears it afterwards, so only one such
// dialog can be open at a time.
struct SiceDialogState {
  int mode = 0;
  int target = 0;      // the element, or the period of the day
  CodeLookupList rows;  // text: the record; link: its place in the file
  CodeLookupList activities;
  // How many characters the list's text is scrolled to the left; the activities' list scrolls on
  // its own.
  int shift = 0;
  int activityShift = 0;
};
SiceDialogState& SiceDialog() {
  static SiceDialogState state;
  return state;
}
// The activity chosen last, for the run of the program.
int& LastSiceActivity() {
  // Starts at 0, so the first activity is offered until one has been remembered.
  static int last = 0;
  return last;
}

int SiceWidth(int mode) { return kSiceRecordWidths[static_cast<std::size_t>(mode)]; }
bool SicePeriods() { return SiceDialog().mode == kSicePeriods; }
bool SiceSubjects() { return SiceDialog().mode == model::kSubjects; }
// The code characters an element or period compares: 4 for teachers and
// periods, 10 for groups and rooms (and a subject's number).
int SiceCodeWidth() {
  return SiceDialog().mode == model::kTeachers || SicePeriods() ? sice::kTeacherCodeWidth : sice::kCodeWidth;
}
WindowHandle SiceBox(WindowHandle dialog) { return platform::DialogItem(dialog, kSiceList); }
WindowHandle SiceActivityBox(WindowHandle dialog) { return platform::DialogItem(dialog, kSiceActivityList); }

// One preference byte per mode, so each kind of list keeps its own order from one opening to the
// next.
int SiceOrderByte(int mode) { return services::pref::Byte(services::pref::kSiceCodeOrders + mode); }

// Reads the order from the preferences and not from the combo, so a new choice must be stored
// before this is called.
void SortSiceCodeList() {
  const int mode = SiceDialog().mode;
  const int order = SiceOrderByte(mode);
  const int column = (order & ~kSiceDescending) - 1;
  const std::vector<SiceColumn>& columns = SiceColumns(mode);
  const bool byColumn = column >= 0 && column < static_cast<int>(columns.size());
  // The file's order, and a stored column this mode does not have, are both passed on as start -1
  // with length 0.
  const SiceColumn c = byColumn ? columns[static_cast<std::size_t>(column)] : SiceColumn{-1, -1};
  // The periods' day letter is flagged to the sort, apart from the other columns.
  SortRowsByField(SiceDialog().rows, c.start, c.end - c.start, (order & kSiceDescending) != 0,
                  mode == kSicePeriods && column == kSiceDayColumn);
}

// A view into the model's own record, not a copy: it must not be kept across a change of the
// elements.
std::string_view SiceElementCode(int kind, int element) {
  return std::string_view(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), model::kCodeLength);
}
bool SiceBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Turns a record's number into its row in the current order: `view` holds record numbers in the
// order shown. -1 if the record is not there.
int SiceViewIndexOfRecord(int record) {
  const std::vector<int>& view = SiceDialog().rows.view;
  const auto at = std::find(view.begin(), view.end(), record);
  return at == view.end() ? -1 : static_cast<int>(at - view.begin());
}
// Compares as many characters as the code has, so callers pass it with its trailing blanks; a
// trimmed "12" would also match "1234".
int SiceViewIndexOfCode(std::string_view code) {
  const CodeLookupList& rows = SiceDialog().rows;
  for (int index = 0; index < rows.Count(); ++index) {
    if (rows.Text(index).substr(0, code.size()) == code) return index;
  }
  return -1;
}

// Skips leading blanks and stops at the first character that is no digit: "  42 X" gives 42, and a
// blank text gives 0. The test against 1000000 stops further digits, so the value cannot overflow.
int SiceNumberOf(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  int number = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && number < 1000000; ++at) number = number * 10 + (text[at] - '0');
  return number;
}

// ---- The rows offered first.

int PreselectSiceRow() {
  const int n = SiceCodeWidth();
  // The target's own code offers its row, and the code of an earlier element offers the row after
  // it, since codes are often given in sequence: found at 7 gives 8. An index past the end is
  // corrected by SelectSiceRow. A code not in the list gives the first row.
  const auto after = [](int found, bool own) { return found < 0 ? 0 : own ? found : found + 1; };
  if (SicePeriods()) {
    // Goes back from the target to the nearest period that has a code; without any, the first row
    // is offered.
    for (int p = SiceDialog().target; p >= 0; --p) {
      const std::string_view code(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset + kSicePeriodCodeWidth * p),
                                  static_cast<std::size_t>(n));
      if (SiceBlank(code)) continue;
      return after(SiceViewIndexOfCode(code), p == SiceDialog().target);
    }
    return 0;
  }
  const int kind = SiceDialog().mode;
  // Walks back in the order of the elements' list and not by index, so "the one before" is the
  // element that precedes the target there.
  for (int position = model::OrderPositionOf(kind, SiceDialog().target); position >= 0; --position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    const std::string_view code = SiceElementCode(kind, element).substr(0, static_cast<std::size_t>(n));
    if (SiceBlank(code)) continue;
    // A subject's code holds the record's number counted from 1, as AcceptSiceRow writes it: code
    // 15 is record 14. The other kinds hold the record's code itself.
    const int found = kind == model::kSubjects ? SiceViewIndexOfRecord(SiceNumberOf(code) - 1) : SiceViewIndexOfCode(code);
    return after(found, element == SiceDialog().target);
  }
  return 0;
}

// The subject's own activity, else the one chosen last.
int PreselectSiceActivity(int& row) {
  const std::string_view code = SiceElementCode(model::kSubjects, SiceDialog().target);
  const std::string_view activity = code.substr(sice::kActivityInCode, sice::kActivityCodeWidth);
  int chosen = -1;
  if (!SiceBlank(activity)) {
    const CodeLookupList& list = SiceDialog().activities;
    for (int index = 0; index < list.Count() && chosen < 0; ++index) {
      if (list.Text(index).substr(0, sice::kActivityCodeWidth) == activity) chosen = index;
    }
    // A code with an activity but blank at its beginning names no subject record, so the first row
    // replaces the one derived from an earlier subject.
    if (chosen >= 0 && SiceBlank(code.substr(0, sice::kTeacherCodeWidth))) row = 0;
  }
  if (chosen < 0) chosen = LastSiceActivity();
  // Keeps a remembered activity within the list now loaded. With no activities the result is -1,
  // which SelectSiceActivity ignores.
  return std::min(chosen, SiceDialog().activities.Count() - 1);
}

// ---- Filling and showing.

void FillSiceRows(WindowHandle dialog) {
  const WindowHandle box = SiceBox(dialog);
  platform::ListReset(box);
  const CodeLookupList& rows = SiceDialog().rows;
  // The items hold just the first character of each record; the visible text is drawn by
  // DrawSiceRecord. What matters is one item per row in the order shown, so that an item's index
  // is also the row's index.
  for (int index = 0; index < rows.Count(); ++index) platform::ListAddItem(box, platform::Utf8From1252(std::string(rows.Text(index).substr(0, 1))));
}

std::string SiceColumnName(int mode, int column) {
  return services::LoadResString(column == 0 ? kStrSiceCodeColumn : kStrFirstSiceColumn + 10 * mode + column - 1);
}

void FillSiceOrderChoices(WindowHandle dialog) {
  const WindowHandle combo = platform::DialogItem(dialog, kSiceOrderCombo);
  platform::ComboReset(combo);
  const int mode = SiceDialog().mode;
  const int columns = static_cast<int>(SiceColumns(mode).size());
  // Each choice adds an ascending and a descending item, so choice n has items 2n and 2n + 1;
  // ChangeSiceOrder relies on this when it reads the selection back.
  for (int choice = 0; choice <= columns; ++choice) {
    const std::string name = choice == 0 ? services::LoadResString(kStrSiceFileOrder) : SiceColumnName(mode, choice - 1);
    platform::ComboAddItem(combo, "A-" + name);
    platform::ComboAddItem(combo, "D-" + name);
  }
  const int order = SiceOrderByte(mode);
  // A stored column beyond this mode's last is shown as the last, which keeps the selection inside
  // the combo.
  const int column = std::min(order & ~kSiceDescending, columns);
  platform::SetComboCurrent(combo, 2 * column + ((order & kSiceDescending) != 0 ? 1 : 0));
}

void SelectSiceRow(WindowHandle dialog, int index) {
  const int count = SiceDialog().rows.Count();
  if (count == 0) return;
  // Callers may pass an index outside the list, such as the row after the last one or -1; it is
  // brought to the nearest row.
  index = std::clamp(index, 0, count - 1);
  platform::SetListCurrent(SiceBox(dialog), index);
  // Scrolls so that up to five rows stay visible above the selected one.
  platform::SetListTopIndex(SiceBox(dialog), std::max(index - kSiceRowsAbove, 0));
  platform::SetItemText(dialog, kSiceNumberLabel, std::to_string(index + 1));
  if (SiceSubjects()) {
    platform::SetItemText(dialog, kSiceTypeLabel, platform::Utf8From1252(std::string(SiceDialog().rows.Text(index).substr(kSiceTypeAt, kSiceTypeWidth))));
  }
}

void SelectSiceActivity(WindowHandle dialog, int index) {
  if (index < 0) return;
  platform::SetListCurrent(SiceActivityBox(dialog), index);
  platform::SetItemText(dialog, kSiceActivityNumber, std::to_string(index + 1));
}

std::string SiceCaptionTail() {
  if (SicePeriods()) return model::FormatPeriodTimeText(SiceDialog().target);
  char line[512] = {};
  model::DescribeElementLine(SiceDialog().target, SiceDialog().mode, line);
  return platform::Utf8From1252(line);
}

void ArrangeSiceControls(WindowHandle dialog) {
  const int mode = SiceDialog().mode;
  // The second dialog serves several modes, so its heading is put together from their column
  // names, and the two buttons meant for periods are shown only for them.
  if (!SiceSubjects()) {
    platform::ShowItem(dialog, kSiceSameIntervals, SicePeriods());
    platform::ShowItem(dialog, kSiceEdit, SicePeriods());
    std::string heading = SiceColumnName(mode, 0);
    for (std::size_t column = 1; column < SiceColumns(mode).size(); ++column) heading += " - " + SiceColumnName(mode, static_cast<int>(column));
    platform::SetItemText(dialog, kSiceHeading, heading);
  }
  platform::ShowItem(dialog, kSiceScroll, !SicePeriods());
  platform::SetScrollControl(platform::DialogItem(dialog, kSiceScroll), 0, SiceWidth(mode), 1, 0);
  if (SiceSubjects()) platform::SetScrollControl(platform::DialogItem(dialog, kSiceActivityScroll), 0, SiceWidth(kSiceActivityMode), 1, 0);
  platform::ShowItem(dialog, kSiceSkip, !SicePeriods());
  platform::ShowItem(dialog, kSiceSearch, !SicePeriods());
  // The text is added to the caption already there, so this may run just once for each dialog
  // opened.
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + SiceCaptionTail());
  FillSiceOrderChoices(dialog);
  services::ShellState().helpContextId = kSiceHelp;
  // With no rows the button is disabled, and AcceptSiceRow checks that state for Enter and the
  // double click too.
  platform::EnableItem(dialog, kSiceAccept, SiceDialog().rows.Count() > 0);
}

// The rows are filled before one is chosen, and the row is selected last, because
// PreselectSiceActivity may change it and SelectSiceRow needs the filled list.
std::intptr_t OnCreateSice(WindowHandle dialog) {
  services::PlaceAtRunPosition(dialog, CodeDialogPosition());
  SiceDialog().shift = 0;
  SiceDialog().activityShift = 0;
  FillSiceRows(dialog);
  int row = PreselectSiceRow();
  if (SiceSubjects()) {
    const WindowHandle box = SiceActivityBox(dialog);
    const CodeLookupList& activities = SiceDialog().activities;
    for (int index = 0; index < activities.Count(); ++index) platform::ListAddItem(box, platform::Utf8From1252(std::string(activities.Text(index).substr(0, 1))));
    SelectSiceActivity(dialog, PreselectSiceActivity(row));
  }
  // An element's name is offered as the search text; periods have no element record and no search.
  if (!SicePeriods()) {
    const model::Record r = model::ElementRecordAt(SiceDialog().mode, SiceDialog().target);
    PresetSearchTextFromName(std::string(reinterpret_cast<const char*>(r + model::kNameOffset), model::kNameLength));
  }
  ArrangeSiceControls(dialog);
  platform::FocusItem(dialog, kSiceList);
  SelectSiceRow(dialog, row);
  return 0;
}

// ---- Storing.

void MarkSiceChanged() { model::Model().modifiedFlags |= kSiceModifiedBits; }

// Used when a code is accepted or the element is skipped. It keeps the position and the selected
// activity for the next opening; the other ways of closing call EndDialog directly and keep
// neither.
void EndSiceDialog(WindowHandle dialog, int result) {
  services::RememberRunPosition(dialog, CodeDialogPosition());
  const int activity = SiceSubjects() ? platform::ListCurrent(SiceActivityBox(dialog)) : -1;
  if (activity >= 0) LastSiceActivity() = activity;
  platform::EndDialog(dialog, result);
}

// Writes the code into the element's field when it differs.
void PutSiceCode(const std::string& code) {
  // Both the comparison and the copy take kCodeLength bytes, so the code must have at least that
  // length, blanks included. An equal code returns early and does not mark the model as changed.
  std::uint8_t* field = model::ElementRecordAt(SiceDialog().mode, SiceDialog().target) + model::kCodeOffset;
  if (std::memcmp(field, code.data(), model::kCodeLength) == 0) return;
  std::memcpy(field, code.data(), model::kCodeLength);
  MarkSiceChanged();
}

// Gives an empty text when no activity is selected, which callers take as a reason to do nothing.
std::string SelectedSiceActivityCode(WindowHandle dialog) {
  const int activity = platform::ListCurrent(SiceActivityBox(dialog));
  return activity < 0 ? std::string() : std::string(SiceDialog().activities.Text(activity).substr(0, sice::kActivityCodeWidth));
}

void AcceptSiceRow(WindowHandle dialog) {
  const int index = platform::ListCurrent(SiceBox(dialog));
  // The double click and Enter arrive here without going through the button, so its state is
  // tested again.
  if (index < 0 || !platform::ItemEnabled(dialog, kSiceAccept)) return;
  const std::string_view record = SiceDialog().rows.Text(index);
  if (SicePeriods()) {
    std::string code(record.substr(0, sice::kTeacherCodeWidth));
    code.resize(kSicePeriodCodeWidth, ' ');
    std::copy(code.begin(), code.end(), model::Parameters() + model::kPeriodCodesOffset + kSicePeriodCodeWidth * SiceDialog().target);
  } else if (SiceSubjects()) {
    const std::string activity = SelectedSiceActivityCode(dialog);
    // A subject needs an activity as well; without one the dialog stays open and nothing is
    // stored.
    if (activity.empty()) return;
    // The link is the record's place in the file, so the number does not depend on the order
    // shown: link 41 gives "42", padded with blanks up to the place of the activity.
    std::string code = std::to_string(SiceDialog().rows.Link(index) + 1);
    code.resize(sice::kActivityInCode, ' ');
    PutSiceCode(code + activity);
  } else {
    std::string code(record.substr(0, static_cast<std::size_t>(SiceCodeWidth())));
    // Blanks fill the rest of the field, so no characters of a longer earlier code remain.
    code.resize(model::kCodeLength, ' ');
    PutSiceCode(code);
  }
  EndSiceDialog(dialog, 1);
}

void AcceptSiceActivity(WindowHandle dialog) {
  const std::string activity = SelectedSiceActivityCode(dialog);
  if (!SiceSubjects() || activity.empty()) return;
  // The subject's part is left blank, and PreselectSiceActivity recognises such a code by that
  // when the dialog opens again.
  PutSiceCode(std::string(sice::kActivityInCode, ' ') + activity);
  EndSiceDialog(dialog, 1);
}

// Each period with a time takes the code of the first Monday slot of the
// same start and end.
void AssignSiceSameIntervals(WindowHandle dialog) {
  const CodeLookupList& rows = SiceDialog().rows;
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * p);
    const int end = model::ParameterWord(model::kPeriodEndOffset + 2 * p);
    // Start and end both 0 mean that the period has no time, and its code is left alone.
    if (start == 0 && end == 0) continue;
    for (int index = 0; index < rows.Count(); ++index) {
      const std::string_view record = rows.Text(index);
      // Position 7 is the day's letter; the start takes characters 8 to 12 and the end 13 to 17,
      // as in the periods' columns. The times are compared after conversion, not as text.
      if (record[7] != 'L' || model::ParseTimeTextToMinutes(record.substr(8, 5)) != start ||
          model::ParseTimeTextToMinutes(record.substr(13, 5)) != end) {
        continue;
      }
      std::string code(record.substr(0, sice::kTeacherCodeWidth));
      code.resize(kSicePeriodCodeWidth, ' ');
      // Overwrites a code the period already had; a period without a matching slot keeps its own.
      std::copy(code.begin(), code.end(), model::Parameters() + model::kPeriodCodesOffset + kSicePeriodCodeWidth * p);
      // The first match in the order shown wins, so when several slots have the same times the
      // list's order decides.
      break;
    }
  }
  platform::EndDialog(dialog, kCodeDialogAssignedAll);
}

void ChangeSiceOrder(WindowHandle dialog) {
  const int item = platform::ComboCurrent(platform::DialogItem(dialog, kSiceOrderCombo));
  if (item < 0) return;
  // Undoes the numbering of FillSiceOrderChoices: item 7 is choice 3, descending, stored as 0x83.
  const int order = item / 2 + (item % 2 == 1 ? kSiceDescending : 0);
  if (order == SiceOrderByte(SiceDialog().mode)) return;
  const int index = platform::ListCurrent(SiceBox(dialog));
  // The record's number is kept because the row's index loses its meaning once the list is sorted;
  // SiceViewIndexOfRecord finds its new row below.
  const int record = index >= 0 ? SiceDialog().rows.view[static_cast<std::size_t>(index)] : -1;
  // Stored before sorting because SortSiceCodeList reads the order from the preferences.
  services::pref::SetByte(services::pref::kSiceCodeOrders + SiceDialog().mode, static_cast<std::uint8_t>(order));
  SortSiceCodeList();
  FillSiceRows(dialog);
  if (record >= 0) SelectSiceRow(dialog, SiceViewIndexOfRecord(record));
}

void SearchSiceRows(WindowHandle dialog) {
  if (SicePeriods()) return;
  // Starts from the selected row, or from the first when none is selected, and covers the full
  // width of the record, not just the code.
  const int found = SearchCodeList(dialog, SiceDialog().rows, std::max(platform::ListCurrent(SiceBox(dialog)), 0), false,
                                   kEntryTextOffset, SiceWidth(SiceDialog().mode));
  if (found >= 0) SelectSiceRow(dialog, found);
}

std::intptr_t OnSiceCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kSiceList:
      if (m.notifyCode == platform::notify::kListSelChange) SelectSiceRow(dialog, platform::ListCurrent(SiceBox(dialog)));
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptSiceRow(dialog);
      return 1;
    case kSiceActivityList:
      if (m.notifyCode == platform::notify::kListSelChange) SelectSiceActivity(dialog, platform::ListCurrent(SiceActivityBox(dialog)));
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptSiceActivity(dialog);
      return 1;
    case kSiceOrderCombo:
      if (m.notifyCode == platform::notify::kComboSelChange) ChangeSiceOrder(dialog);
      return 1;
    // Id 1 is what a dialog sends for Enter, and id 2 below is the one for Esc.
    case 1:
    case kSiceAccept: AcceptSiceRow(dialog); return 1;
    case kSiceActivityOnly: AcceptSiceActivity(dialog); return 1;
    // Closes with the same result as accepting, but stores no code, so the caller can go on to the
    // next element.
    case kSiceSkip: EndSiceDialog(dialog, 1); return 1;
    case kSiceEdit: platform::EndDialog(dialog, kCodeDialogEdit); return 1;
    // Cancelling gives -1, the value RunSiceDialog also returns when the dialog cannot be opened.
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kSiceSameIntervals: AssignSiceSameIntervals(dialog); return 1;
    case kSiceSearch:
    case services::KeyCommand(platform::key::kF2): SearchSiceRows(dialog); return 1;
    case services::KeyCommand(platform::key::kF12): ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

// Each column at its start plus eight character widths per column before
// it, less the list's shift.
void DrawSiceRecord(const platform::DrawItemInfo& item, std::string_view record, int mode, int shift) {
  std::vector<CodeRowText> texts;
  const std::vector<SiceColumn>& columns = SiceColumns(mode);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    std::string text(record.substr(static_cast<std::size_t>(columns[k].start), static_cast<std::size_t>(columns[k].end - columns[k].start)));
    // Counted in characters: the third column of the groups starts at 13 + 2 * 8 = 29. With a
    // shift of 30 it falls at -1, so one character is cut and the rest is drawn at 0.
    int column = columns[k].start + kSiceColumnGap * static_cast<int>(k) - shift;
    if (column < 0) {
      // The cut is limited to the text's length, so a column scrolled wholly out of view becomes
      // empty.
      text.erase(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(-column)));
      column = 0;
    }
    texts.push_back({column, text});
  }
  DrawCodeListRow(item, texts);
}

std::intptr_t OnSiceScroll(WindowHandle dialog, const Message& m) {
  const bool rows = platform::WindowId(m.control) == kSiceScroll;
  // A reference into the shared state, so the new shift is there when the list is redrawn.
  int& shift = rows ? SiceDialog().shift : SiceDialog().activityShift;
  shift = ScrollCodeListText(m.control, m, shift, SiceWidth(rows ? SiceDialog().mode : kSiceActivityMode));
  platform::InvalidateWindow(rows ? SiceBox(dialog) : SiceActivityBox(dialog));
  // Returns the focus from the scroll bar to its list, so that the keyboard goes on working there.
  platform::FocusItem(dialog, rows ? kSiceList : kSiceActivityList);
  return 1;
}

std::intptr_t SiceCodeProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSice(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureCodeListRow(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem: {
      // A negative item means there is no row to draw, as in an empty list.
      if (m.drawItem == nullptr || m.drawItem->item < 0) return 1;
      const bool activities = m.drawItem->controlId == kSiceActivityList;
      const CodeLookupList& list = activities ? SiceDialog().activities : SiceDialog().rows;
      // Guards against an item that no longer has a row, since the box and the loaded list are
      // filled separately.
      if (m.drawItem->item < list.Count()) {
        DrawSiceRecord(*m.drawItem, list.Text(m.drawItem->item), activities ? kSiceActivityMode : SiceDialog().mode,
                       activities ? SiceDialog().activityShift : SiceDialog().shift);
      }
      return 1;
    }
    case platform::Msg::HScroll: return OnSiceScroll(m.window, m);
    case platform::Msg::Command: return OnSiceCommand(m.window, m);
    default: return 0;
  }
}

// ---- Reading the tables.

// The records of a table, each a row whose text is the record without its
// line feed and whose link is its place in the file.
bool ReadSiceRows(int table, int mode, CodeLookupList& rows, bool mustHaveRecords, WindowHandle owner) {
  const int width = SiceWidth(mode);
  // The record's length is passed with its line feed. The loop below steps by the same length and
  // takes whole records, so the bytes must be a multiple of it.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadCodeTable(table, width + 1, mustHaveRecords, owner);
  if (!bytes) return false;
  rows = CodeLookupList{};
  rows.entrySize = kEntryTextOffset + width;
  for (std::size_t at = 0; at < bytes->size(); at += static_cast<std::size_t>(width + 1)) {
    std::string record(reinterpret_cast<const char*>(bytes->data()) + at, static_cast<std::size_t>(width));
    if (mode == model::kSubjects) {
      // A subject's type follows its description where there is room.
      const std::string type = record.substr(kSiceTypeAt, kSiceTypeWidth);
      const std::size_t last = record.find_last_not_of(' ', kSiceTypeAt - 1);
      // The place after the last character that is not blank, or the start of the description when
      // that is blank, so that the type is not written into the code.
      const std::size_t place = last == std::string::npos || last < kSiceDescriptionAt ? kSiceDescriptionAt : last + 1;
      // Nine blanks are replaced by nine characters, so the record keeps its length and its
      // columns: a description ending at 25 gets " - " and the type at 26 to 34. From the last
      // place allowed, 158, the text ends at 166, before the type's own column at 170.
      if (!SiceBlank(type) && place <= static_cast<std::size_t>(kSiceLastDescriptionByte)) record.replace(place, 3 + type.size(), " - " + type);
    }
    // The number of rows added so far is the record's place in the file, counted from 0; sorting
    // changes the view but not this link.
    rows.Add(record, static_cast<int>(rows.view.size()), record);
  }
  return true;
}

// The state must be filled before this call, since sorting and the dialog both work on it. It is
// cleared once the dialog closes, which also releases the rows.
int RunSiceDialog(WindowHandle owner, int mode) {
  SortSiceCodeList();
  const int result = services::RunDialogInModalLevel(mode == model::kSubjects ? "CodigoDatSice1" : "CodigoDatSice2", owner, SiceCodeProcedure);
  SiceDialog() = {};
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// Returns 0 when the dialog is not shown: codes of this type not active, kind or element out of
// range, or a table that could not be read. Otherwise the result is the dialog's own.
int RunSiceCodeDialog(WindowHandle owner, int kind, int element) {
  if (!files::CodesActiveFor(files::kSice) || kind < 0 || kind > model::kTeachers || element < 0 ||
      element >= model::ElementCountOfKind(kind)) {
    return 0;
  }
  SiceDialogState& state = SiceDialog();
  state = SiceDialogState{kind, element, {}, {}, 0, 0};
  if (!ReadSiceRows(kSiceTables[static_cast<std::size_t>(kind)], kind, state.rows, false, owner)) return 0;
  // Subjects need the second table as well, because their code joins a record's number with an
  // activity.
  if (kind == model::kSubjects && !ReadSiceRows(files::kActivityTable, kSiceActivityMode, state.activities, false, owner)) return 0;
  return RunSiceDialog(owner, kind);
}

int RunSicePeriodCodeDialog(WindowHandle owner, int period) {
  // The limit is the largest number of periods possible, not the number now in use.
  if (!files::CodesActiveFor(files::kSice) || period < 0 || period >= model::kMaxPeriods) return 0;
  SiceDialogState& state = SiceDialog();
  state = SiceDialogState{kSicePeriods, period, {}, {}, 0, 0};
  // Unlike for the elements, the table is required to have records here.
  if (!ReadSiceRows(files::kPeriodTable, kSicePeriods, state.rows, true, owner)) return 0;
  return RunSiceDialog(owner, kSicePeriods);
}

}  // namespace interchange
