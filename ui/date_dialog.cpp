/*
 * Lets the user type or step a date and hands it back as one packed number. Typing, scrolling and
 * the wheel pass through OnDateFieldsMessage, which the dialog procedure asks first; only what it
 * declines reaches the accept and cancel commands. The edits themselves hold the current date:
 * after a change they are read again and checked, the weekday is shown and the accept buttons are
 * set. AskDate must store the start date before it runs the dialog, because the creation handler
 * takes it from the static state.
 */
#include "ui/date_dialog.h"

#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/os.h"
#include "services/dialog_centring.h"
#include "services/key_hook.h"
#include "services/shell_state.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "ui/dialog_list_scroll.h"

namespace ui {
namespace {

constexpr int kStrDateFirstWeekday = 521;  // "Lunes" .. "Domingo"
constexpr int kStrDateWrong = 4604;    // "Fecha errónea"
constexpr int kDateAcceptButton = 1;
constexpr int kDateCancelButton = 2;
constexpr int kDateOtherAcceptButton = 997;
constexpr int kDateAcceptKey = services::KeyCommand(platform::key::kF6);  // F6, posted by the key hook
constexpr int kDateFirstYear = 1601;
// The largest year the packed form can hold: the year has bits 16 to 27, and 4095 is 0xFFF.
constexpr int kDateLastYear = 4095;

struct DateDialogFields {
  int day = 0;
  int month = 0;
  int year = 0;
};

// The start is rewritten by each AskDate and read at creation. The backwards flag outlives the
// dialog, so the box opens as it was last stored and DateSearchBackwards can be asked afterwards.
struct DateDialogState {
  std::uint32_t start = 0;
  bool backwards = false;
};
DateDialogState& DateDialog() {
  static DateDialogState state;
  return state;
}

DateDialogFields ReadDateDialogFields(platform::WindowHandle dialog, const DateFieldIds& ids) {
  return {platform::ItemInt(dialog, ids.day), platform::ItemInt(dialog, ids.month), platform::ItemInt(dialog, ids.year)};
}

// Day and month are stored from 0 and the year as it is: 15 March 2024 gives 14, 2 and 2024, which
// is 0x07E8020E. The fields must be in range first, since a day of 0 would become -1 and set bits
// in all the other parts.
std::uint32_t PackDateDialogFields(const DateDialogFields& f) {
  return static_cast<std::uint32_t>(f.day - 1) | static_cast<std::uint32_t>(f.month - 1) << 8 |
         static_cast<std::uint32_t>(f.year) << 16;
}

// The ranges are tested first and && stops at the first failure, so nothing out of range is
// packed. A date such as 31 February passes the ranges and is left to IsValidPackedDate.
bool DateDialogFieldsValid(const DateDialogFields& f) {
  return f.day >= 1 && f.day <= 31 && f.month >= 1 && f.month <= 12 && f.year >= kDateFirstYear && f.year <= kDateLastYear &&
         model::IsValidPackedDate(PackDateDialogFields(f)) != 0;
}

// A valid date whose weekday is a day of the timetable.
bool DateIsTeachingDay(std::uint32_t date) { return date != 0 && model::WeekdayOfDate(date) < model::DayCount(); }

void SetTodayInDateFields(platform::WindowHandle dialog) {
  const platform::LocalTime now = platform::LocalNow();
  WriteDateFields(dialog, kDateFieldIds, now.day, now.month, now.year);
  // WriteDateFields shows the weekday but leaves the accept buttons alone; this call sets them.
  ShowDateWeekday(dialog);
}

// Forward for a line or page up (a positive wheel turn), back for a line or
// page down; fields that make no date become today.
void StepDateDialog(platform::WindowHandle dialog, int direction) {
  // A false result has two causes: fields that make no date, or a valid date that StepDate does
  // not move. In the second case the fields stay as they are.
  if (StepDateFields(dialog, kDateFieldIds, direction)) {
    ShowDateWeekday(dialog);
  } else if (!DateDialogFieldsValid(ReadDateDialogFields(dialog, kDateFieldIds))) {
    SetTodayInDateFields(dialog);
  }
}

void OnDateScroll(platform::WindowHandle dialog, const platform::Message& m) {
  // Another scroll bar of the dialog must not move the date.
  if (m.control != platform::DialogItem(dialog, kDateStepBar)) return;
  if (const int direction = ScrollStepDirection(m.scrollCode); direction != 0) StepDateDialog(dialog, direction);
}

std::intptr_t OnCreateDateDialog(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  StartDateFields(dialog, DateDialog().start);
  if (platform::DialogItem(dialog, kDateBackwardsBox) != platform::kNoWindow) {
    services::ShellState().activeDialog = dialog;
    platform::CheckItem(dialog, kDateBackwardsBox,
                        DateDialog().backwards ? platform::CheckState::Checked : platform::CheckState::Unchecked);
  }
  return 1;
}

// Only a date the timetable teaches ends the dialog, also by F6, which
// reaches the dialog whether "Aceptar" is enabled or not.
void AcceptDate(platform::WindowHandle dialog) {
  if (platform::DialogItem(dialog, kDateBackwardsBox) != platform::kNoWindow) {
    DateDialog().backwards = platform::ItemCheck(dialog, kDateBackwardsBox) == platform::CheckState::Checked;
  }
  const std::uint32_t date = ShowDateWeekday(dialog);
  // The weekday in the top bits is at most 6, so bit 31 stays clear and the date is still positive
  // as an int, which AskDate relies on.
  if (DateIsTeachingDay(date)) platform::EndDialog(dialog, static_cast<int>(date));
}

std::intptr_t OnDateCommand(platform::WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kDateAcceptButton:
    case kDateAcceptKey: AcceptDate(dialog); return 1;
    // 0 cannot be mistaken for a date, since a valid one carries a year of at least 1601.
    case kDateCancelButton: platform::EndDialog(dialog, 0); return 1;
    default: return 0;
  }
}

std::intptr_t PideFechaDlgProc(const platform::Message& m) {
  if (OnDateFieldsMessage(m.window, m)) return 1;
  switch (m.id) {
    case platform::Msg::Create: return OnCreateDateDialog(m.window);
    case platform::Msg::Command: return OnDateCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

std::uint32_t ShowFieldsWeekday(platform::WindowHandle dialog, const DateFieldIds& ids) {
  const DateDialogFields f = ReadDateDialogFields(dialog, ids);
  std::uint32_t date = 0;
  if (DateDialogFieldsValid(f)) {
    date = PackDateDialogFields(f);
    // The remainder is 0 to 6; a remainder of 4 turns 0x07E8020E into 0x47E8020E.
    date |= static_cast<std::uint32_t>(model::DayNumber(date) % 7) << 28;
  }
  platform::SetItemText(dialog, ids.weekday,
                        services::LoadResString(date != 0 ? kStrDateFirstWeekday + model::WeekdayOfDate(date) : kStrDateWrong));
  return date;
}

void WriteDateFields(platform::WindowHandle dialog, const DateFieldIds& ids, int day, int month, int year) {
  const auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  platform::SetItemText(dialog, ids.day, twoDigits(day));
  platform::SetItemText(dialog, ids.month, twoDigits(month));
  platform::SetItemText(dialog, ids.year, std::to_string(year));
  ShowFieldsWeekday(dialog, ids);
}

bool StepDateFields(platform::WindowHandle dialog, const DateFieldIds& ids, int direction) {
  DateDialogFields f = ReadDateDialogFields(dialog, ids);
  // StepDate works on the local copy, and the edits are written only after it succeeds, so a
  // refused step leaves the text untouched.
  if (!DateDialogFieldsValid(f) || model::StepDate(f.day, f.month, f.year, direction) == 0) return false;
  WriteDateFields(dialog, ids, f.day, f.month, f.year);
  return true;
}

void LimitDateFields(platform::WindowHandle dialog, const DateFieldIds& ids) {
  platform::SetEditLimit(platform::DialogItem(dialog, ids.day), 2);
  platform::SetEditLimit(platform::DialogItem(dialog, ids.month), 2);
  platform::SetEditLimit(platform::DialogItem(dialog, ids.year), 4);
}

std::uint32_t ShowDateWeekday(platform::WindowHandle dialog) {
  const std::uint32_t date = ShowFieldsWeekday(dialog, kDateFieldIds);
  // With five days in the timetable, weekdays 0 to 4 are accepted and a Saturday, 5, disables the
  // buttons.
  const bool acceptable = DateIsTeachingDay(date);
  platform::EnableItem(dialog, kDateAcceptButton, acceptable);
  if (platform::DialogItem(dialog, kDateOtherAcceptButton) != platform::kNoWindow) {
    platform::EnableItem(dialog, kDateOtherAcceptButton, acceptable);
  }
  return date;
}

void StartDateFields(platform::WindowHandle dialog, std::uint32_t start) {
  LimitDateFields(dialog, kDateFieldIds);
  if (start != 0) {
    // Undoes the packing: 0x47E8020E gives day 14 + 1, month 2 + 1 and year 0x7E8, 2024. The mask
    // 0xFFF drops the weekday bits, which would otherwise end up in the year.
    WriteDateFields(dialog, kDateFieldIds, static_cast<int>(start & 0xFF) + 1, static_cast<int>((start >> 8) & 0xFF) + 1,
                    static_cast<int>((start >> 16) & 0xFFF));
    ShowDateWeekday(dialog);
  } else {
    SetTodayInDateFields(dialog);
  }
}

bool OnDateFieldsMessage(platform::WindowHandle dialog, const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Command:
      // Commands of other controls are declined so that the dialog can handle its own buttons.
      // Those of the three edits are claimed whatever they notify, but only a change of text
      // recalculates.
      if (m.commandId != kDateDayField && m.commandId != kDateMonthField && m.commandId != kDateYearField) return false;
      if (m.notifyCode == platform::notify::kEditChange) ShowDateWeekday(dialog);
      return true;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: OnDateScroll(dialog, m); return true;
    // One message moves one day, however far the wheel turned.
    case platform::Msg::MouseWheel: StepDateDialog(dialog, m.wheelDelta > 0 ? 1 : -1); return true;
    default: return false;
  }
}

std::uint32_t AskDate(platform::WindowHandle owner, std::uint32_t start, bool withBackwards) {
  DateDialog().start = start;
  const int result = services::RunDialogInModalLevel(withBackwards ? "PideFecha1" : "PideFecha", owner, PideFechaDlgProc);
  // A negative result becomes 0 as well, so callers have a single value to test for no date.
  return result > 0 ? static_cast<std::uint32_t>(result) : 0;
}

bool DateSearchBackwards() { return DateDialog().backwards; }

}  // namespace ui
