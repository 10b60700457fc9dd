#pragma once
// Printed timetables and data lists. Until the whole printing subsystem is
// here, a timetable prints as plain lines: each element with its name, then
// one line per period with the subject of each day's class.
#include <functional>
#include <string>

#include "platform/types.h"

namespace print {

// A report of plain lines: the title dialog with the title string, the
// printer set-up, then the lines the body prints (it returns false to stop).
void PrintLineReport(platform::WindowHandle owner, int titleId, const std::function<bool()>& body);

// An element's abbreviation and name as printed (trailing blanks removed).
std::string PrintedAbbreviation(int kind, int element);
std::string PrintedName(int kind, int element);

// Timetables of subjects (0), groups (1), rooms (2) or teachers (3), every
// element of the kind in display order.
void PrintTimetablesCommand(platform::WindowHandle owner, int kind);

// The data list of a kind: abbreviation and name of every element in
// display order.
void PrintDataListCommand(platform::WindowHandle owner, int kind);

}  // namespace print
