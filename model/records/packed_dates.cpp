#include "model/records/packed_dates.h"

#include <array>
#include <cstdio>

#include "services/message_boxes.h"

namespace model {
namespace {

constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kStrMonday = 521;
constexpr int kFirstYear = 1601;

int Day(std::uint32_t date) { return static_cast<int>(date & 0xFF); }
int Month(std::uint32_t date) { return static_cast<int>((date >> 8) & 0xFF); }
int Year(std::uint32_t date) { return static_cast<int>((date >> 16) & 0xFFF); }

}  // namespace

int IsLeapYear(int year) { return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0) ? 1 : 0; }

int IsValidPackedDate(std::uint32_t date) {
  const int year = Year(date);
  const int month = Month(date);
  const int day = Day(date);
  if (year < kFirstYear || month > 11) return 0;
  return day < kMonthLengths[static_cast<std::size_t>(month)] || (month == 1 && day == 28 && IsLeapYear(year)) ? 1 : 0;
}

int DayNumber(std::uint32_t date) {
  if (!IsValidPackedDate(date)) return 6;
  const int year = Year(date);
  const int month = Month(date);
  const int c = year - kFirstYear;
  int number = 365 * c + (year - 1597) / 4 + c / 400 - c / 100;
  for (int m = 0; m < month; ++m) number += kMonthLengths[static_cast<std::size_t>(m)];
  if (month > 1) number += IsLeapYear(year);
  return number + Day(date) + 6;
}

std::string FormatPackedDate(std::uint32_t date) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%02d-%02d-%d", Day(date) + 1, Month(date) + 1, Year(date));
  return std::string(text) + " (" + services::LoadResString(kStrMonday + DayNumber(date) % 7) + ")";
}

}  // namespace model
