#pragma once
// Texts of period times: "HH:MM" in five characters and a terminating zero.
namespace model {

// An hour below 10 gets a leading blank (" 8:05"). Returns the clamped minutes
// (0..1,440) or the negative input, which gives "-----".
int FormatMinutesBlank(int minutes, char* text);
// The same with a leading zero ("08:05").
int FormatMinutesZero(int minutes, char* text);

}  // namespace model
