#pragma once
// Dialogs that ask for a year or a date that an imported file held wrongly.
#include <string>

#include "platform/types.h"

namespace services {

// The year of the local date.
int CurrentYear();

// PideAnoAcademico: the year typed (above 2000), 0 when cancelled.
int AskAcademicYear(platform::WindowHandle owner);

// PideFechaComienzoFinal for the start (isEnd false) or the end date of the
// regular timetable of the academic year that starts in firstYear;
// administrationSystem 0 names "SENECA", others "RAYUELA". The date typed as
// dd/mm/yyyy, "" when cancelled.
std::string AskRegularTimetableDate(platform::WindowHandle owner, bool isEnd, int firstYear, int administrationSystem);

// True when day, month and year make no date of the calendar.
bool DialogDateInvalid(int day, int month, int year);

}  // namespace services
