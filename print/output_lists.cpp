/*
 * Moves the choice of days and periods between two list boxes, the shared mark bytes and the
 * per-day period bytes of the print settings. A dialog is first filled from the marks, then each
 * notification updates the count and the output buttons, and at the end the selection is read back
 * into the marks. Background codes and listing marks take another path: selecting a period row
 * changes its bytes by the checked day boxes, and the row is rewritten to show them. A bit in the
 * period's mark keeps one selection from applying the change twice.
 */
#include "print/output_lists.h"

#include <functional>

#include "files/print_settings.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "print/print_state.h"
#include "ui/element_list.h"
#include "ui/range_selection.h"

namespace print {
namespace {

using platform::WindowHandle;

constexpr int kStrFirstDayName = 521;  // "Lunes" ...
constexpr int kHourTypes = 8;
constexpr std::size_t kRowLength = 20;
// Ends just after the hour-type digits: they start at column 14 and take at most 4 columns.
constexpr std::size_t kPlainRowLength = 18;
constexpr std::size_t kFirstDayColumn = 19;
constexpr std::size_t kFirstHourTypeColumn = 14;
constexpr int kMostHourTypeDigits = 4;
constexpr char kDayLetters[] = "LMXJVSD";
constexpr std::uint8_t kBackgroundCodeBits = 0x0F;
constexpr std::uint8_t kListingDayMark = 0x80;
constexpr int kListCountOffset = 3;

int Days() { return model::DayCount(); }
// Capped at the slots that the per-day period bytes have, so loops over periods stay within them.
int Periods() { return model::PeriodsPerDay() < kDayPeriodSlots ? model::PeriodsPerDay() : kDayPeriodSlots; }

void PutMinutes(std::string& row, std::size_t column, int minutes) {
  char text[8] = {};
  model::FormatMinutesBlank(minutes, text);
  row.replace(column, 5, text, 5);
}

void UseListFont(WindowHandle list) { platform::SetControlFont(list, services::ShellState().fonts.listFont); }

// Some selected period has a day marked for the listings by day and hour.
bool SelectedPeriodHasMarkedDay(WindowHandle periods) {
  for (int p = 0; p < Periods(); ++p) {
    if (!platform::ListSelected(periods, p)) continue;
    for (int day = 0; day < Days(); ++day) {
      // The first marked day settles it; the checked day boxes play no part here.
      if ((files::PeriodFill(day, p) & kListingDayMark) != 0) return true;
    }
  }
  return false;
}

using DayChange = std::function<std::uint8_t(std::uint8_t fill, bool checked)>;

// Changes the period's byte of each day by whether the day is checked; a
// changed byte marks the data modified and rewrites the row, selected.
void ChangePeriodDays(WindowHandle dialog, int period, int rowMode, const DayChange& change) {
  bool changed = false;
  for (int day = 0; day < Days(); ++day) {
    std::uint8_t& fill = files::PeriodFill(day, period);
    const std::uint8_t value = change(fill, services::IsItemChecked(dialog, kFirstDayMarkBox + day));
    changed = changed || value != fill;
    fill = value;
  }
  // Without a difference the data is not flagged as modified and the row is not rebuilt.
  if (!changed) return;
  model::MarkDataModified();
  const WindowHandle list = platform::DialogItem(dialog, kPeriodList);
  // Deleting before inserting at the same index keeps the other rows in place. The inserted row
  // has lost its selection, so it is selected again afterwards.
  platform::ListDeleteItem(list, period);
  InsertPeriodListRow(dialog, period, rowMode);
  platform::SetListSelected(list, period, true);
}

// Applies a change of the checked days to a period row newly selected: the
// row remembers (bit 7 of its mark) that it was applied until it is
// unselected.
void ApplyToPeriodRow(WindowHandle dialog, int period, int rowMode, const DayChange& change) {
  const WindowHandle list = platform::DialogItem(dialog, kPeriodList);
  std::uint8_t& mark = PrintMark(period);
  if (!platform::ListSelected(list, period)) {
    // Clearing the bit lets the change be applied again the next time the row is selected.
    mark &= static_cast<std::uint8_t>(~kMarkPeriodScratch);
    return;
  }
  // A row that stays selected while others change is left alone, even if the day boxes were
  // changed in the meantime.
  if ((mark & kMarkPeriodScratch) != 0) return;
  mark |= kMarkPeriodScratch;
  ChangePeriodDays(dialog, period, rowMode, change);
}

// Touches only the top bit, so the background code survives: 0x03 becomes 0x83 when checked, and
// 0x83 goes back to 0x03 when not.
std::uint8_t MarkCheckedDay(std::uint8_t fill, bool checked) {
  return static_cast<std::uint8_t>(checked ? fill | kListingDayMark : fill & ~kListingDayMark);
}

}  // namespace

void FillDayPeriodLists(WindowHandle dialog, int rowMode) {
  // When neither condition holds, the old marks are ignored and every day and period starts
  // selected.
  const bool keep = PrintState().dialogReentry || PrintState().presetMode == kPresetFromMarks;
  const WindowHandle days = platform::DialogItem(dialog, kDayList);
  UseListFont(days);
  for (int day = 0; day < Days(); ++day) {
    platform::ListAddItem(days, services::LoadResString(kStrFirstDayName + day));
    // Days and periods share the mark array by index: PrintMark(0) serves the first day and the
    // first period, each with its own bit.
    if (!keep || (PrintMark(day) & kMarkDayPrinted) != 0) platform::SetListSelected(days, day, true);
  }
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  UseListFont(periods);
  for (int p = 0; p < Periods(); ++p) {
    InsertPeriodListRow(dialog, p, rowMode);
    if (!keep || (PrintMark(p) & kMarkPeriodPrinted) != 0) platform::SetListSelected(periods, p, true);
  }
  const int typesInUse = model::DayTables().periodBitsUnion;
  // Bit t belongs to button 310 + t: a union of 0x05 enables 310 and 312 and disables the rest.
  for (int t = 0; t < kHourTypes; ++t) platform::EnableItem(dialog, kFirstHourTypeButton + t, (typesInUse & (1 << t)) != 0);
  platform::EnableItem(dialog, kAfternoonButton, model::DayTables().dayHalfCount > 1);
  services::SetItemChecked(dialog, kSelectYes, false);
  services::SetItemChecked(dialog, kSelectNo, true);
}

// Builds the row in fixed columns: label at 0, start at 2, dash at 7, end at 8, hour types from 14
// and days from 19. Code that reads or draws by column depends on these places, so unused ones
// stay blank. A period out of range gives 20 blanks.
std::string PeriodListRowText(int period, int rowMode) {
  std::string row(kRowLength, ' ');
  if (period < 0 || period >= model::kMaxPeriods) return row;
  row[0] = static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  // The times are stored as words, hence two bytes per period, while the labels take one byte
  // each.
  PutMinutes(row, 2, model::ParameterWord(model::kPeriodStartOffset + 2 * period));
  row[7] = '-';
  PutMinutes(row, 8, model::ParameterWord(model::kPeriodEndOffset + 2 * period));
  const int types = model::PeriodHourTypes(period);
  std::size_t column = kFirstHourTypeColumn;
  // Digits are packed to the left and stop after four: types 0x15 give "135", and a fifth type
  // would not be shown.
  for (int t = 0; t < kHourTypes && column < kFirstHourTypeColumn + kMostHourTypeDigits; ++t) {
    if ((types & (1 << t)) != 0) row[column++] = static_cast<char>('1' + t);
  }
  if (rowMode == kPeriodRowsPlain) return row.substr(0, kPlainRowLength);
  // Cut to 19 so that the first appended day character lands exactly on column 19.
  row.resize(kFirstDayColumn);
  for (int day = 0; day < Days(); ++day) {
    const std::uint8_t fill = files::PeriodFill(day, period);
    if (rowMode == kPeriodRowsBackground) {
      // Code 0 shows as A and code 3 as D; the mask keeps the listing mark out of the letter.
      row += static_cast<char>('A' + (fill & kBackgroundCodeBits));
    } else {
      row += (fill & kListingDayMark) != 0 ? kDayLetters[day] : ' ';
    }
  }
  return row;
}

void InsertPeriodListRow(WindowHandle dialog, int period, int rowMode) {
  platform::ListInsertItem(platform::DialogItem(dialog, kPeriodList), period,
                           platform::Utf8From1252(PeriodListRowText(period, rowMode)));
}

void UpdateOutputSelectionState(WindowHandle dialog, int listId, int mode) {
  const int chosen = platform::ListSelectedCount(platform::DialogItem(dialog, listId));
  // The count's control follows from the list's number: list 100 writes to control 103.
  platform::SetItemText(dialog, listId + kListCountOffset, std::to_string(chosen));
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  bool possible = chosen > 0 && platform::ListSelectedCount(periods) > 0;
  if (possible) {
    // With day marks the day list has no say: a selected period without any marked day is not
    // enough to enable the output.
    possible = mode == kPeriodRowsDayMarks ? SelectedPeriodHasMarkedDay(periods)
                                           : platform::ListSelectedCount(platform::DialogItem(dialog, kDayList)) > 0;
  }
  for (int button : {1, kDefaultsButton, kHtmlButton, kDbfButton}) platform::EnableItem(dialog, button, possible);
}

int ReadDayPeriodSelection(WindowHandle dialog, int mode) {
  // Cleared for every possible day before the periods are read, because in day-marks mode several
  // periods add to the same day bits.
  for (int day = 0; day < model::kMaxDays; ++day) PrintMark(day) &= static_cast<std::uint8_t>(~kMarkDayPrinted);
  const WindowHandle periods = platform::DialogItem(dialog, kPeriodList);
  bool anyPeriod = false;
  for (int p = 0; p < Periods(); ++p) {
    std::uint8_t& mark = PrintMark(p);
    if (!platform::ListSelected(periods, p)) {
      mark &= static_cast<std::uint8_t>(~kMarkPeriodPrinted);
      continue;
    }
    mark |= kMarkPeriodPrinted;
    anyPeriod = true;
    if (mode != kPeriodRowsDayMarks) continue;
    for (int day = 0; day < Days(); ++day) {
      // A day is printed as soon as one selected period has it marked, so the days are the union
      // over the selected periods.
      if ((files::PeriodFill(day, p) & kListingDayMark) != 0) PrintMark(day) |= kMarkDayPrinted;
    }
  }
  if (mode != kPeriodRowsDayMarks) {
    const WindowHandle days = platform::DialogItem(dialog, kDayList);
    for (int day = 0; day < Days(); ++day) {
      if (platform::ListSelected(days, day)) PrintMark(day) |= kMarkDayPrinted;
    }
  }
  bool anyDay = false;
  for (int day = 0; day < Days(); ++day) anyDay = anyDay || (PrintMark(day) & kMarkDayPrinted) != 0;
  // The marks are already rewritten when this returns 0, so a failed check does not restore the
  // earlier choice.
  return anyPeriod && anyDay ? 1 : 0;
}

int SelectPeriodRowsWithBackground(WindowHandle dialog, int row, int listId) {
  return ui::ShiftSelectRangeApplying(dialog, row, listId, [dialog](int period) {
    // Read anew for each row the change is applied to; a combo without a choice gives a negative
    // code, which leaves the bytes as they are.
    const int code = platform::ComboCurrent(platform::DialogItem(dialog, kBackgroundCodeCombo));
    ApplyToPeriodRow(dialog, period, kPeriodRowsBackground, [code](std::uint8_t fill, bool checked) {
      if (!checked || code < 0) return fill;
      // Replaces the low four bits and keeps the rest: 0x83 with code 5 becomes 0x85, still marked
      // for the listings.
      return static_cast<std::uint8_t>((fill & ~kBackgroundCodeBits) | (code & kBackgroundCodeBits));
    });
  });
}

int SelectPeriodRowsWithDayMarks(WindowHandle dialog, int row, int listId) {
  return ui::ShiftSelectRangeApplying(dialog, row, listId, [dialog](int period) { ApplyDayMarksToPeriod(dialog, period); });
}

void ApplyDayMarksToPeriod(WindowHandle dialog, int period) {
  ApplyToPeriodRow(dialog, period, kPeriodRowsDayMarks, MarkCheckedDay);
}

// Skips the applied bit and the selection test that ApplyDayMarksToPeriod goes through, so it
// works again on a row already selected. The row ends up selected if a byte changed.
void SetDayMarksOfPeriod(WindowHandle dialog, int period) {
  ChangePeriodDays(dialog, period, kPeriodRowsDayMarks, MarkCheckedDay);
}

void FollowPlainDayPeriodList(platform::WindowHandle dialog, int listId, int notifyCode) {
  const int caret = platform::ListCaret(platform::DialogItem(dialog, listId));
  if (listId == kPeriodList) platform::SetItemText(dialog, kPeriodList + 1, std::to_string(caret + 1));
  if (notifyCode == platform::notify::kListSelChange) ui::ShiftSelectRange(dialog, caret, listId);
}

}  // namespace print
