#pragma once
// Typed and shown times of the periods: the time a user typed, and the
// start of a period's one-line description.
#include <string>
#include <string_view>

namespace model {

// The period's start and end times joined by "-", five characters each
// (" 9:50-10:45").
std::string FormatPeriodTimes(int period);
// 16 characters: the period from 1 right-aligned in two places, "-", its
// label character, a blank, and its start and end times joined by "-".
std::string FormatPeriodLineHead(int period);
// "Hora: " and the 16 characters above; for messages and lists. UTF-8.
std::string FormatPeriodTimeText(int period);
// "Hora: ", the period from 1, its label in brackets, ". " and its start
// and end times ("Hora: 2(b).  9:50-10:45"); for questions. UTF-8.
std::string FormatPeriodNumberText(int period);
// Minutes of a typed time: the leading number (after blanks) as hours,
// clamped to 0..24 (1,440 above 23:56); after digits and blanks, the first
// other character separates the minutes (clamped to 0..59). "8:30" is 510,
// "8" and "8 30" are 480.
int ParseTimeTextToMinutes(std::string_view text);

}  // namespace model
