/*
 * Checks, numbers, steps and prints calendar dates. Packed dates count day and month from 0, while
 * StepDate and MonthLength count them from 1, so a caller converts between the two. The weekday is
 * derived from the day number, not read from the packed bits.
 */
#include "model/records/packed_dates.h"

#include <array>
#include <cstdio>

#include "model/notifications.h"
#include "services/message_boxes.h"

namespace model {
namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kStrMonday = 521;
constexpr int kFirstYear = 1601;
// Largest year that fits the 12-bit year field.
constexpr int kLastYear = 4095;

int Day(std::uint32_t date) { return static_cast<int>(date & 0xFF); }
int Month(std::uint32_t date) { return static_cast<int>((date >> 8) & 0xFF); }
int Year(std::uint32_t date) { return static_cast<int>((date >> 16) & 0xFFF); }

}  // namespace

int IsLeapYear(int year) { return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0) ? 1 : 0; }

int IsValidPackedDate(std::uint32_t date) {
  const int year = Year(date);
  const int month = Month(date);
  const int day = Day(date);
  // The month is checked before it is used as an index into the month lengths.
  if (year < kFirstYear || month > 11) return 0;
  // Days count from 0, so month 1 with day 28 is 29 February.
  return day < kMonthLengths[static_cast<std::size_t>(month)] || (month == 1 && day == 28 && IsLeapYear(year)) ? 1 : 0;
}

int DayNumber(std::uint32_t date) {
  if (!IsValidPackedDate(date)) return 6;
  const int year = Year(date);
  const int month = Month(date);
  const int c = year - kFirstYear;
  // (year - 1597) / 4 is already 1 in 1601; with the 6 added at the end, 1 January 1601 gets
  // number 7, a Monday. Dividing c by 100 and 400 counts only century years already past.
  int number = 365 * c + (year - 1597) / 4 + c / 400 - c / 100;
  for (int m = 0; m < month; ++m) number += kMonthLengths[static_cast<std::size_t>(m)];
  // The leap day counts only from March on.
  if (month > 1) number += IsLeapYear(year);
  return number + Day(date) + 6;
}

// Length of a month (1-based) of the year, February of a leap year 29.
int MonthLength(int month, int year) {
  return kMonthLengths[static_cast<std::size_t>(month - 1)] + (month == 2 ? IsLeapYear(year) : 0);
}

int StepDate(int& day, int& month, int& year, int direction) {
  // The step is made on copies, so a refused step leaves the caller's values unchanged.
  int d = day;
  int m = month;
  int y = year;
  if (direction > 0) {
    if (++d > MonthLength(m, y)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    if (y > kLastYear) return 0;
  } else if (direction < 0) {
    if (--d < 1) {
      if (--m < 1) {
        if (--y < kFirstYear) return 0;
        m = 12;
      }
      // Read after month and year have changed: 1 March 2024 back gives 29 February.
      d = MonthLength(m, y);
    }
  }
  day = d;
  month = m;
  year = y;
  return 1;
}

std::string FormatPackedDate(std::uint32_t date, bool shortNames) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-%d", Day(date) + 1, Month(date) + 1, Year(date));
  // An invalid date has number 6 and so prints as Sunday.
  const int weekday = DayNumber(date) % 7;
  const auto& shortName = Notifications().shortWeekdayName;
  const std::string name =
      shortNames && shortName ? shortName(weekday) : services::LoadResString(kStrMonday + weekday);
  return std::string(text) + " (" + name + ")";
}

}  // namespace model
