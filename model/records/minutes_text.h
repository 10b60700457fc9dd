#pragma once
// Texts of period times: "HH:MM" in five characters and a terminating zero,
// and the text of a whole period.
#include <string>
#include <string_view>

namespace model {

// An hour below 10 gets a leading blank (" 8:05"). Returns the clamped minutes
// (0..1,440) or the negative input, which gives "-----".
int FormatMinutesBlank(int minutes, char* text);
// The same with a leading zero ("08:05").
int FormatMinutesZero(int minutes, char* text);
// "Hora", a blank, the period from 1, its label in brackets, ": " and its
// start and end times (" 9:50-10:45"); "Hora" alone for a period outside the
// day. UTF-8.
std::string FormatPeriodText(int period);
// 16 characters: the period from 1 right-aligned in two places, "-", its
// label character, a blank, and its start and end times joined by "-".
std::string FormatPeriodLineHead(int period);
// "Hora: " and the 16 characters above; for messages and lists. UTF-8.
std::string FormatPeriodTimeText(int period);
// Minutes of a typed time: the leading number (after blanks) as hours,
// clamped to 0..24 (1,440 above 23:56); after digits and blanks, the first
// other character separates the minutes (clamped to 0..59). "8:30" is 510,
// "8" and "8 30" are 480.
int ParseTimeTextToMinutes(std::string_view text);

}  // namespace model
