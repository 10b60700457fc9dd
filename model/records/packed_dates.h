#pragma once
// Calendar dates packed in 32 bits: bits 0-7 the day of the month - 1, bits
// 8-15 the month - 1, bits 16-27 the year, bits 28-31 the weekday (0 Monday
// .. 6 Sunday).
#include <cstdint>
#include <string>

namespace model {

int IsLeapYear(int year);
// 1 for a real calendar date from the year 1601 on.
int IsValidPackedDate(std::uint32_t date);
// Days since 1 January 1601 plus 7, so that the number modulo 7 is the
// weekday; 6 for a date that is not valid.
int DayNumber(std::uint32_t date);
// One calendar day forward (direction > 0) or back (direction < 0) of a day,
// month and year counted from 1; 0 (nothing changed) when the step would
// leave the years 1601 to 4095, else 1.
int StepDate(int& day, int& month, int& year, int direction);
// "dd-mm-yyyy (Weekday)", the weekday taken from the date itself rather than
// from its weekday bits: its full name, or with shortNames the short name the
// print labels give it (ModelNotifications::shortWeekdayName). UTF-8.
std::string FormatPackedDate(std::uint32_t date, bool shortNames = false);

}  // namespace model
