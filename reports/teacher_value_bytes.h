#pragma once
// The bytes of a teacher record that the teachers' values read and set.
namespace reports {

constexpr int kValueWeekGapsByte = 158;        // most gaps of the week
constexpr int kValueClassPlusGapsByte = 165;   // most classes plus gaps of the week
constexpr int kValueModuleDaysByte = 167;      // bit d: the day counts its modules
constexpr int kValueRunByte = 174;             // bits 0-5: most complementary classes in a row
constexpr int kValueOutsideDaysByte = 178;     // bit d: the day is taken outside the timetable
constexpr int kValueBandByte = 179;            // + band: bits 0-2 free days asked; pairs bits 4-6 double days allowed
constexpr int kValueDayGapsByte = 206;         // most gaps of a day

}  // namespace reports
