#pragma once
// "Salida HTML" of the timetable option sheet "DatosImpreHor".
#include <string>

#include "platform/types.h"
#include "print/timetable_page_run.h"

namespace print {

// The run's timetables as one HTML document: "Título html", the file, the
// logo and the pages; the background table chosen is kept for the kind. Once
// written, a notice names the chosen elements left out.
void RunHtmlTimetables(platform::WindowHandle owner, const TimetablePageRun& run, const std::string& title);

}  // namespace print
