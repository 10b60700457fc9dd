#pragma once
// The timetables of a run as one dBASE table: a field for the row labels and
// one per day (or per period with "Horas en columna"); each element's
// timetable a heading record, a record for each further element its table
// covers, then its rows; a blank record between two timetables.
#include <cstdint>
#include <vector>

#include "print/timetable_page_run.h"

namespace print {

// Appends the table of the timetables the run chose; the run's choices, the
// chosen elements and the printed days and periods are set as for printing.
void WriteDbfTimetables(std::vector<std::uint8_t>& out, TimetablePageRun& run);

}  // namespace print
