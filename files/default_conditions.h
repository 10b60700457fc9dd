#pragma once
// The conditions of a timetable that was never loaded: the defaults of the
// bounds table in the settings file.

namespace files {

// Sets words first..255 of the ParameterBlock to their defaults from the
// settings file's bounds table. Returns false after the read message.
bool SetDefaultConditions(int first);

// A fresh timetable: default words 0..255 and no incompatible or
// non-simultaneous periods.
bool StartDefaultConditions();

}  // namespace files
