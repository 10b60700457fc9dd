#pragma once
// The date of a substitution ("Introduzca fecha", templates PideFecha and
// PideFecha1): day, month and year typed or stepped a day at a time by the
// scroll bar or the wheel, the weekday shown as they change, and only a
// date that falls on a day of the timetable accepted.
#include <cstdint>

#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kDateDayField = 100;
constexpr int kDateMonthField = 101;
constexpr int kDateYearField = 102;
constexpr int kDateWeekday = 99;
constexpr int kDateStepBar = 900;
constexpr int kDateBackwardsBox = 600;  // PideFecha1: "Búsqueda atrás"

// A set of date fields of a dialog: the day, month and year edits and the
// text that shows the weekday.
struct DateFieldIds {
  int day;
  int month;
  int year;
  int weekday;
};
constexpr DateFieldIds kDateFieldIds{kDateDayField, kDateMonthField, kDateYearField, kDateWeekday};
// The fields' date with its weekday in bits 28-31, or 0 when they make no
// valid date (years 1601-4095); the weekday text shows the weekday's name
// or "Fecha errónea".
std::uint32_t ShowFieldsWeekday(platform::WindowHandle dialog, const DateFieldIds& ids);
// Writes the date (day and month from 1) with a two-digit day and month and
// shows its weekday.
void WriteDateFields(platform::WindowHandle dialog, const DateFieldIds& ids, int day, int month, int year);
// One day forward (direction 1) or back (-1) when the fields make a valid
// date: true when the fields changed.
bool StepDateFields(platform::WindowHandle dialog, const DateFieldIds& ids, int direction);
// The edits take two, two and four characters.
void LimitDateFields(platform::WindowHandle dialog, const DateFieldIds& ids);

// Runs the dialog (PideFecha, or PideFecha1 with the backwards box) from the
// packed date given, or from today for 0. The packed date accepted, with
// its weekday in bits 28-31; 0 when cancelled.
std::uint32_t AskDate(platform::WindowHandle owner, std::uint32_t start, bool withBackwards = false);
// The state of "Búsqueda atrás" at the last acceptance of PideFecha1.
bool DateSearchBackwards();

// The date fields of a dialog (100 to 102, the step bar 900 and the weekday
// 99): filled from the packed date, or with today for 0; and their messages
// (a typed field, the step bar, the wheel) handled, true when the message
// was theirs.
void StartDateFields(platform::WindowHandle dialog, std::uint32_t start);
bool OnDateFieldsMessage(platform::WindowHandle dialog, const platform::Message& m);

// The fields' date with its weekday, or 0 when they make no valid date;
// shows the weekday (or "Fecha errónea") and enables "Aceptar" only for a
// valid date on a day of the timetable.
std::uint32_t ShowDateWeekday(platform::WindowHandle dialog);

}  // namespace ui
