// Calendar dates packed in 32 bits: validity, day numbers and their text.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "model/records/packed_dates.h"

namespace {

constexpr std::uint32_t Date(int year, int month, int day) {
  return static_cast<std::uint32_t>(year) << 16 | static_cast<std::uint32_t>(month - 1) << 8 |
         static_cast<std::uint32_t>(day - 1);
}

TEST(PackedDates, ValidDates) {
  struct Case {
    std::uint32_t date;
    int valid;
  };
  const Case cases[] = {{Date(2024, 2, 29), 1}, {Date(2023, 2, 29), 0}, {Date(1900, 2, 29), 0},
                        {Date(2000, 2, 29), 1}, {Date(2025, 4, 31), 0}, {Date(2025, 13, 1), 0},
                        {Date(1600, 12, 31), 0}, {Date(1601, 1, 1), 1}};
  for (const Case& c : cases) EXPECT_EQ(model::IsValidPackedDate(c.date), c.valid) << std::hex << c.date;
}

// 1 January 1601 was a Monday; the weekday comes from the date, not from its
// weekday bits.
TEST(PackedDates, WeekdaysAndText) {
  EXPECT_EQ(model::DayNumber(Date(1601, 1, 1)), 7);
  EXPECT_EQ(model::DayNumber(Date(2025, 4, 31)), 6);   // not a date
  EXPECT_EQ(model::FormatPackedDate(Date(2025, 3, 7)), "07-03-2025 (Viernes)");
  EXPECT_EQ(model::FormatPackedDate(Date(2024, 2, 29) | 3u << 28), "29-02-2024 (Jueves)");
  EXPECT_EQ(model::FormatPackedDate(Date(2000, 1, 2)), "02-01-2000 (Domingo)");
}

// Forward and back by one calendar day; the years 1601 to 4095 bound the walk.
TEST(PackedDates, StepDate) {
  struct Case {
    int day, month, year, direction;
    int result;
    int toDay, toMonth, toYear;
  };
  const Case cases[] = {{1, 1, 1601, -1, 0, 1, 1, 1601},    {31, 12, 4095, 1, 0, 31, 12, 4095},
                        {1, 3, 2024, -1, 1, 29, 2, 2024},   {1, 3, 2023, -1, 1, 28, 2, 2023},
                        {28, 2, 2024, 1, 1, 29, 2, 2024},   {29, 2, 2024, 1, 1, 1, 3, 2024},
                        {31, 12, 2024, 1, 1, 1, 1, 2025},   {1, 1, 2025, -1, 1, 31, 12, 2024},
                        {1, 5, 2024, -1, 1, 30, 4, 2024}};
  for (const Case& c : cases) {
    int day = c.day, month = c.month, year = c.year;
    EXPECT_EQ(model::StepDate(day, month, year, c.direction), c.result) << c.day << "-" << c.month << "-" << c.year;
    EXPECT_EQ(std::tie(day, month, year), std::tie(c.toDay, c.toMonth, c.toYear)) << c.day << "-" << c.month;
  }
}

}  // namespace
