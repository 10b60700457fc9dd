#pragma once
// Texts of period times: "HH:MM" in five characters and a terminating zero,
// and the text of a whole period.
#include <string>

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

}  // namespace model
