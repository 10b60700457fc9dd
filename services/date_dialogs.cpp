/*
 * Runs two modal dialogs, one asking for a year and one for a full date, and turns their results
 * into plain values. The year travels back as the dialog's own result, while the date dialog takes
 * its inputs from, and leaves its text in, one static record. That record is filled before the
 * dialog opens and read after it closes, so one date dialog can run at a time. In both, button 1
 * accepts, button 2 cancels, and button 1 is enabled according to what is typed.
 */
#include "services/date_dialogs.h"

#include <cstdio>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/os.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"

namespace services {
namespace {

using platform::WindowHandle;

// The same id as kDateYearEdit; the two belong to different dialogs.
constexpr int kYearEdit = 102;
constexpr int kFirstValidYear = 2001;
constexpr int kDayEdit = 100;
constexpr int kMonthEdit = 101;
constexpr int kDateYearEdit = 102;
constexpr int kWrongDateLabel = 198;
constexpr int kWhereLabel = 199;
constexpr int kStrWrongStart = 10181;
constexpr int kStrWrongEnd = 10182;
constexpr int kStrSeneca = 10186;
constexpr int kStrRayuela = 10188;

std::intptr_t PideAnoAcademicoDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      CentreDialog(m.window);
      platform::SetEditLimit(platform::DialogItem(m.window, kYearEdit), 4);
      platform::SetItemInt(m.window, kYearEdit, CurrentYear());
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kYearEdit) {
        // Years below 2001 keep the accept button disabled, so a year passed on as the result
        // cannot be confused with the 0 of a cancel.
        platform::EnableItem(m.window, 1, platform::ItemInt(m.window, kYearEdit) >= kFirstValidYear);
      } else if (m.commandId == 1) {
        platform::EndDialog(m.window, platform::ItemInt(m.window, kYearEdit));
      } else if (m.commandId == 2) {
        platform::EndDialog(m.window, 0);
      }
      return 1;
    default: return 0;
  }
}

// What the date dialog needs and what it returns: the caller sets the first three fields,
// AcceptDate the last.
struct DateDialog {
  bool isEnd = false;
  int firstYear = 0;
  int system = 0;
  std::string date;
};
DateDialog& Date() {
  static DateDialog d;
  return d;
}

// The one test behind the accept button and AcceptDate, so both agree on what counts as a date.
// Here the year must also be 2001 or later, which DialogDateInvalid by itself does not ask.
bool TypedDateValid(WindowHandle dialog) {
  const int year = platform::ItemInt(dialog, kDateYearEdit);
  return year >= kFirstValidYear &&
         !DialogDateInvalid(platform::ItemInt(dialog, kDayEdit), platform::ItemInt(dialog, kMonthEdit), year);
}

std::intptr_t OpenDateDialog(WindowHandle dialog) {
  CentreDialog(dialog);
  platform::SetEditLimit(platform::DialogItem(dialog, kDayEdit), 2);
  platform::SetEditLimit(platform::DialogItem(dialog, kMonthEdit), 2);
  platform::SetEditLimit(platform::DialogItem(dialog, kDateYearEdit), 4);
  const bool isEnd = Date().isEnd;
  platform::SetItemText(dialog, kWrongDateLabel, LoadResString(isEnd ? kStrWrongEnd : kStrWrongStart));
  // Appends to the text the template gave the label, so it must run once per opening; a second
  // call would repeat the name.
  platform::SetItemText(dialog, kWhereLabel,
                        platform::ItemText(dialog, kWhereLabel) + LoadResString(Date().system == 0 ? kStrSeneca : kStrRayuela));
  // Proposes the academic year's usual limits: with firstYear 2023 the start is 01/09/2023 and the
  // end 31/08/2024.
  platform::SetItemText(dialog, kDayEdit, isEnd ? "31" : "01");
  platform::SetItemText(dialog, kMonthEdit, isEnd ? "08" : "09");
  platform::SetItemInt(dialog, kDateYearEdit, Date().firstYear + (isEnd ? 1 : 0));
  // The proposal itself may fail the test: a start date with firstYear 2000 leaves the button
  // disabled until the year is corrected.
  platform::EnableItem(dialog, 1, TypedDateValid(dialog));
  return 1;
}

void AcceptDate(WindowHandle dialog) {
  if (!TypedDateValid(dialog)) return;
  char text[16] = {};
  // Day and month are padded to two digits and the year is cut to four characters, so a valid date
  // takes 10 characters and a zero, within the 16 bytes.
  std::snprintf(text, sizeof text, "%02d/%02d/%s", platform::ItemInt(dialog, kDayEdit),
                platform::ItemInt(dialog, kMonthEdit), platform::ItemText(dialog, kDateYearEdit).substr(0, 4).c_str());
  Date().date = text;
  platform::EndDialog(dialog, 1);
}

std::intptr_t PideFechaComienzoFinalDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OpenDateDialog(m.window);
    case platform::Msg::Command:
      switch (m.commandId) {
        case kDayEdit:
        case kMonthEdit:
        case kDateYearEdit:
          // Other notifications of the three fields do not alter their text, so they need no new
          // test.
          if (m.notifyCode == platform::notify::kEditChange) platform::EnableItem(m.window, 1, TypedDateValid(m.window));
          break;
        case 1: AcceptDate(m.window); break;
        case 2: platform::EndDialog(m.window, 0); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int CurrentYear() { return platform::LocalNow().year; }

bool DialogDateInvalid(int day, int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it serves as an index into kDays.
  if (month < 1 || month > 12 || day < 1) return true;
  // February gains its 29th day in 2024 and 2000, but not in 2100, which divides by 100 and not by
  // 400.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day > kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int AskAcademicYear(WindowHandle owner) {
  const int result = RunDialogInModalLevel("PideAnoAcademico", owner, PideAnoAcademicoDlgProc);
  // A dialog that could not open is reported like a cancelled one.
  return result == platform::kDialogFailed ? 0 : result;
}

std::string AskRegularTimetableDate(WindowHandle owner, bool isEnd, int firstYear, int administrationSystem) {
  // Replaces the whole record, so no date from an earlier run survives.
  Date() = {isEnd, firstYear, administrationSystem, {}};
  if (RunDialogInModalLevel("PideFechaComienzoFinal", owner, PideFechaComienzoFinalDlgProc) != 1) return {};
  return Date().date;
}

}  // namespace services
